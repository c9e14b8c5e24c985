// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/LegacyText.h"

#include <vector>

#include "platform/Cp932.h"

namespace sorakin::tags {
namespace {

// Turns the bytes of legacy tag text into UTF-8 and back. Decoding tries ASCII, UTF-8, CP932 and
// Latin-1 in that order, and the last takes any bytes. Encoding accepts a candidate only if
// decoding it gives the same text again, so a change to the decoding order also changes what gets
// written. For fixed-size fields the text is cut between characters, and a private use character
// carries a stray last byte through the round trip.
bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Bytes 0xA1 to 0xDF are missing because they are half-width katakana, complete in one byte.
bool IsCp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// True when the bytes end inside a double-byte character.
bool EndsWithLoneLead(std::string_view bytes) {
    bool inCharacter = false;
    for (const char c : bytes) {
        // A second byte may itself lie in the lead range, so only a walk from the start can tell.
        // 83 83 is one whole character, while 82 A0 82 ends inside one.
        inCharacter = !inCharacter && IsCp932Lead(static_cast<unsigned char>(c));
    }
    return inCharacter;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> Utf8ToLatin1(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[++i]);
            // Only C2 and C3 lead to U+0080-U+00FF: C3 A9 gives (3 << 6) | 0x29, which is 0xE9.
            out += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The byte is added to this base: 0x82 becomes U+F782, in UTF-8 EF 9E 82.
constexpr unsigned kRawByteBase = 0xF700;
constexpr std::size_t kRawByteLength = 3; // in UTF-8

// The byte a RawByteText character at the end of the text stands for.
std::optional<unsigned char> TrailingRawByte(std::string_view utf8) {
    if (utf8.size() < kRawByteLength) {
        return std::nullopt;
    }
    const std::string_view last = utf8.substr(utf8.size() - kRawByteLength);
    const auto b = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(last[i])); };
    if (b(0) != 0xEF || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) {
        return std::nullopt;
    }
    const unsigned c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (c < kRawByteBase + 0x80 || c > kRawByteBase + 0xFF) {
        return std::nullopt;
    }
    return static_cast<unsigned char>(c - kRawByteBase);
}

} // namespace

std::string RawByteText(unsigned char byte) {
    const unsigned c = kRawByteBase + byte;
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

std::string_view UpToNul(std::string_view bytes) {
    const auto end = bytes.find('\0');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

LegacyValue DecodeLegacy(std::string_view bytes, bool filled) {
    if (IsAscii(bytes)) {
        return {std::string(bytes), LegacyForm::Ascii};
    }
    // CP932 text is almost never valid UTF-8 (its lead bytes 0x81-0x9F cannot start
    // a UTF-8 character), while UTF-8 Japanese often passes for CP932: UTF-8 first.
    if (platform::IsValidUtf8(bytes)) {
        return {std::string(bytes), LegacyForm::Utf8};
    }
    if (auto text = platform::Cp932ToUtf8(bytes)) {
        return {std::move(*text), LegacyForm::Cp932};
    }
    // Tried only after the whole string failed as CP932. In a filled field, 82 A0 82 reads as "あ"
    // followed by U+F782.
    if (filled && EndsWithLoneLead(bytes)) {
        if (auto text = platform::Cp932ToUtf8(bytes.substr(0, bytes.size() - 1))) {
            return {std::move(*text) + RawByteText(static_cast<unsigned char>(bytes.back())), LegacyForm::Cp932};
        }
    }
    return {Latin1ToUtf8(bytes), LegacyForm::Latin1};
}

std::optional<std::string> EncodeLegacy(std::string_view utf8, bool preferUtf8, bool allowUtf8) {
    if (!platform::IsValidUtf8(utf8) || utf8.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // Guards against bytes that would be taken for another form: "Ã©" as Latin-1 is C3 A9, which
    // decodes as UTF-8 to "é", so that candidate is refused.
    const auto readsBack = [utf8](const std::optional<std::string>& bytes) {
        return bytes && DecodeLegacy(*bytes).utf8 == utf8;
    };
    std::optional<std::string> asUtf8{std::string(utf8)};
    if (preferUtf8 && readsBack(asUtf8)) {
        return asUtf8;
    }
    if (auto cp932 = platform::Utf8ToCp932(utf8); readsBack(cp932)) {
        return cp932;
    }
    if (auto latin1 = Utf8ToLatin1(utf8); readsBack(latin1)) {
        return latin1;
    }
    if (allowUtf8 && readsBack(asUtf8)) {
        return asUtf8;
    }
    return std::nullopt;
}

std::optional<std::string> EncodeLegacyCut(std::string_view utf8, bool preferUtf8, std::size_t maxBytes) {
    if (const auto raw = TrailingRawByte(utf8); raw && maxBytes > 0) {
        const std::string_view text = utf8.substr(0, utf8.size() - kRawByteLength);
        auto bytes = EncodeLegacyCut(text, preferUtf8, maxBytes);
        // The raw byte goes back only if the text was not cut and the byte lands in the last
        // place: with maxBytes 3, "あ" takes two bytes and 0x82 becomes the third.
        if (bytes && bytes->size() == maxBytes - 1 && DecodeLegacy(*bytes).utf8 == text) {
            *bytes += static_cast<char>(*raw);
        }
        return bytes;
    }
    // Tests the full text before cutting. With UTF-8 allowed, this turns away only invalid UTF-8
    // and text holding a NUL.
    if (!EncodeLegacy(utf8, preferUtf8)) {
        return std::nullopt;
    }
    // Each character takes one byte at least, so only the first maxBytes characters can fit.
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 1; i <= utf8.size() && ends.size() <= maxBytes; ++i) {
        if (i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            ends.push_back(i);
        }
    }
    // Tries the longest piece first and encodes each afresh, since the form can change with the
    // cut: "あ한" needs six bytes of UTF-8, but for four bytes "あ" alone fits as two of CP932.
    for (std::size_t k = ends.size(); k-- > 1;) {
        auto bytes = EncodeLegacy(utf8.substr(0, ends[k]), preferUtf8);
        if (bytes && bytes->size() <= maxBytes) {
            return bytes;
        }
    }
    // The text can be encoded but not even its first character fits, which is no failure.
    return std::string();
}

} // namespace sorakin::tags
