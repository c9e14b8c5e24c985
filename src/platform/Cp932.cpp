// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/Cp932.h"

#include "platform/IconvHandle.h"

#include <cstdint>

namespace sorakin::platform {

namespace {

// An iconv descriptor carries conversion state and must not be used by two threads at once, so
// each thread builds its own on its first call.
IconvHandle& ToCp932() {
    thread_local IconvHandle handle("CP932", "UTF-8");
    return handle;
}

IconvHandle& ToUtf8() {
    thread_local IconvHandle handle("UTF-8", "CP932");
    return handle;
}

// Length of the well-formed UTF-8 character at text[pos], or 0 when the bytes
// there do not start one. codePoint receives its value.
size_t Utf8CharAt(std::string_view text, size_t pos, uint32_t& codePoint) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const size_t left = text.size() - pos;
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = 0;
    uint32_t minimum = 0;
    // The lead ranges leave out 0x80 to 0xBF (continuation bytes), 0xC0 and 0xC1 (overlong forms
    // only) and 0xF5 upwards (beyond U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop so that byte(i) cannot read past the end of a cut-off character.
    if (left < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E3 81 82 goes from 3 to 193 to 12354, which is
        // U+3042.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    // Catches what the lead byte alone does not show: E0 80 80 is overlong, ED A0 80 is the
    // surrogate U+D800, and F4 90 80 80 comes to 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// A character is representable only when it survives UTF-8 -> CP932 -> UTF-8.
bool RoundTrips(std::string_view utf8, std::string& cp932) {
    auto encoded = ToCp932().Convert(utf8);
    if (!encoded) {
        return false;
    }
    auto decoded = ToUtf8().Convert(*encoded);
    if (!decoded || *decoded != utf8) {
        return false;
    }
    // Set only on success; after a failure the caller's string is as it was.
    cp932 = std::move(*encoded);
    return true;
}

// Extends the last run when its flag matches and starts a new one otherwise, so neighbouring runs
// always differ. As CP932 has no é, "abéc" becomes "ab", "é" and "c".
void AddToRuns(std::vector<Cp932Run>& runs, std::string_view utf8, bool representable, const std::string& cp932) {
    if (runs.empty() || runs.back().representable != representable) {
        runs.push_back(Cp932Run{std::string(utf8), representable, cp932});
        return;
    }
    runs.back().utf8.append(utf8);
    runs.back().cp932.append(cp932);
}

} // namespace

// Empty text is valid, and so is a NUL byte, which decodes as a one-byte character.
bool IsValidUtf8(std::string_view text) {
    uint32_t codePoint = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = Utf8CharAt(text, pos, codePoint);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

// Does not check the way back as RoundTrips does, so success here does not mean that the same text
// returns from Cp932ToUtf8.
std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    return ToCp932().Convert(utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    return ToUtf8().Convert(cp932);
}

std::vector<Cp932Run> SplitCp932Runs(std::string_view utf8) {
    std::vector<Cp932Run> runs;
    if (utf8.empty()) {
        return runs;
    }
    // Most names convert whole; only the others are looked at character by character.
    std::string whole;
    // The NUL test is needed because NUL could survive the round trip and end up in a
    // representable run.
    if (utf8.find('\0') == std::string_view::npos && RoundTrips(utf8, whole)) {
        runs.push_back(Cp932Run{std::string(utf8), true, std::move(whole)});
        return runs;
    }
    const std::string none;
    uint32_t codePoint = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t length = Utf8CharAt(utf8, pos, codePoint);
        if (length == 0) {
            // Moves on by a single byte, so a valid character right after a broken one is still
            // recognised, and no input byte is lost from the runs.
            AddToRuns(runs, utf8.substr(pos, 1), false, none);
            ++pos;
            continue;
        }
        const std::string_view character = utf8.substr(pos, length);
        std::string cp932;
        // NUL would end the C string KAKASI is given, so it never counts as representable.
        if (codePoint != 0 && RoundTrips(character, cp932)) {
            AddToRuns(runs, character, true, cp932);
        } else {
            AddToRuns(runs, character, false, none);
        }
        pos += length;
    }
    return runs;
}

} // namespace sorakin::platform
