// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/KakasiText.h"

namespace sorakin::text {

namespace {

bool IsDoubleByteLead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xF0) {
        return 4;
    }
    return lead >= 0xE0 ? 3 : 2;
}

void AddToRuns(std::vector<platform::Cp932Run>& runs, std::string_view utf8, bool readable, std::string_view cp932) {
    if (runs.empty() || runs.back().representable != readable) {
        runs.push_back(platform::Cp932Run{std::string(utf8), readable, readable ? std::string(cp932) : std::string()});
        return;
    }
    runs.back().utf8.append(utf8);
    if (readable) {
        runs.back().cp932.append(cp932);
    }
}

// Characters that JIS X 0208 and CP932 map to different code points, with the
// CP932 code KAKASI reads them as. Input methods on Linux and macOS type the
// JIS forms (WAVE DASH for 〜); CP932 only round-trips its own forms.
struct CodeTwin {
    std::string_view utf8;
    std::string_view cp932;
};
constexpr CodeTwin kJisForms[] = {
    {"\u301C", "\x81\x60"}, // WAVE DASH, as FULLWIDTH TILDE
    {"\u2016", "\x81\x61"}, // DOUBLE VERTICAL LINE, as PARALLEL TO
    {"\u2212", "\x81\x7C"}, // MINUS SIGN, as FULLWIDTH HYPHEN-MINUS
    {"\u00A2", "\x81\x91"}, // CENT SIGN, as FULLWIDTH CENT SIGN
    {"\u00A3", "\x81\x92"}, // POUND SIGN, as FULLWIDTH POUND SIGN
    {"\u00AC", "\x81\xCA"}, // NOT SIGN, as FULLWIDTH NOT SIGN
    {"\u2014", "\x81\x5C"}, // EM DASH, as HORIZONTAL BAR
};

// A stretch CP932 cannot hold: the JIS forms in it are readable after all,
// under their CP932 code; the rest passes KAKASI by.
void AddUnrepresentable(std::vector<platform::Cp932Run>& runs, std::string_view utf8) {
    size_t start = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const CodeTwin* twin = nullptr;
        for (const CodeTwin& candidate : kJisForms) {
            if (utf8.substr(pos, candidate.utf8.size()) == candidate.utf8) {
                twin = &candidate;
                break;
            }
        }
        if (twin == nullptr) {
            ++pos;
            continue;
        }
        if (pos > start) {
            AddToRuns(runs, utf8.substr(start, pos - start), false, {});
        }
        AddToRuns(runs, twin->utf8, true, twin->cp932);
        pos += twin->utf8.size();
        start = pos;
    }
    if (pos > start) {
        AddToRuns(runs, utf8.substr(start, pos - start), false, {});
    }
}

} // namespace

bool IsKakasiReadable(std::string_view cp932Character) {
    if (cp932Character.size() == 1) {
        const auto byte = static_cast<unsigned char>(cp932Character[0]);
        return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
    }
    if (cp932Character.size() != 2) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(cp932Character[0]);
    const auto trail = static_cast<unsigned char>(cp932Character[1]);
    if (lead == 0x84 && trail >= 0x9F && trail <= 0xBE) {
        return false; // box drawing: JIS X 0208, but KAKASI has no reading for it
    }
    return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
}

std::vector<platform::Cp932Run> SplitKakasiRuns(std::string_view utf8) {
    std::vector<platform::Cp932Run> runs;
    for (platform::Cp932Run& run : platform::SplitCp932Runs(utf8)) {
        if (!run.representable) {
            AddUnrepresentable(runs, run.utf8);
            continue;
        }
        // Each character of a representable run round-trips on its own, so the
        // CP932 and UTF-8 forms can be walked side by side. Stretches of one kind
        // are cut out whole; most names are one readable stretch.
        const std::string_view text = run.utf8;
        const std::string_view bytes = run.cp932;
        size_t textPos = 0;
        size_t bytePos = 0;
        size_t textStart = 0;
        size_t byteStart = 0;
        bool readable = true;
        while (textPos < text.size() && bytePos < bytes.size()) {
            const size_t byteLength =
                IsDoubleByteLead(static_cast<unsigned char>(bytes[bytePos])) && bytePos + 1 < bytes.size() ? 2 : 1;
            const bool thisReadable = IsKakasiReadable(bytes.substr(bytePos, byteLength));
            if (thisReadable != readable && textPos > textStart) {
                AddToRuns(runs, text.substr(textStart, textPos - textStart), readable,
                          bytes.substr(byteStart, bytePos - byteStart));
                textStart = textPos;
                byteStart = bytePos;
            }
            readable = thisReadable;
            textPos += Utf8Length(static_cast<unsigned char>(text[textPos]));
            bytePos += byteLength;
        }
        if (textStart == 0 && readable && (runs.empty() || !runs.back().representable)) {
            runs.push_back(std::move(run));
            continue;
        }
        AddToRuns(runs, text.substr(textStart), readable, bytes.substr(byteStart));
    }
    return runs;
}

} // namespace sorakin::text
