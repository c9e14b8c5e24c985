// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Utf16Text.h"

#include <cstdint>

namespace sorakin::tags {
namespace {

// Converts between UTF-8 and UTF-16 bytes of either byte order, one code point at a time.
// Utf8ToUtf16 decodes a sequence and passes its one or two units to AppendUnit; Utf16ToUtf8 joins
// bytes into units, pairs surrogates and passes the code point to AppendUtf8. Only the UTF-16
// input is validated here, and a byte order mark is neither added nor stripped.
void AppendUnit(std::string& out, uint32_t unit, bool bigEndian) {
    const auto high = static_cast<char>((unit >> 8) & 0xFF);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The size of c picks one to four bytes, six bits in each byte after the first: U+3042 becomes E3
// 81 82.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// The input is valid UTF-8 (checked by the caller).
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, which holds only for valid UTF-8: 0xE3 starts
        // three bytes, and the mask below keeps its low four bits.
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600 here: the upper ten bits are 0x3D and the lower ten 0x200,
            // giving the pair D83D DE00.
            c -= 0x10000;
            AppendUnit(out, 0xD800 | (c >> 10), bigEndian);
            AppendUnit(out, 0xDC00 | (c & 0x3FF), bigEndian);
        } else {
            AppendUnit(out, c, bigEndian);
        }
    }
    return out;
}

std::optional<std::string> Utf16ToUtf8(std::string_view utf16, bool bigEndian) {
    // The even size also lets unitAt read the byte at i + 1 without a check of its own.
    if (utf16.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(utf16[i]);
        const auto second = static_cast<unsigned char>(utf16[i + 1]);
        return bigEndian ? static_cast<uint32_t>((first << 8) | second) : static_cast<uint32_t>((second << 8) | first);
    };
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); i += 2) {
        uint32_t c = unitAt(i);
        // A high surrogate needs a whole unit after it; one at the very end falls to the branch
        // below and is refused, as is a low surrogate that comes first.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < utf16.size()) {
            const uint32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace sorakin::tags
