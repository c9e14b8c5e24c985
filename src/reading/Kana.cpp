// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Kana.h"

namespace sorakin::reading {
namespace {

// Decodes the UTF-8 character at text[pos], moving pos past it; a byte that
// does not start a valid character is taken alone (as 0xFFFD).
char32_t NextCodePoint(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    size_t length = 1;
    char32_t value = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        value = lead & 0x07U;
    } else if (lead >= 0xE0) {
        length = 3;
        value = lead & 0x0FU;
    } else if (lead >= 0xC0) {
        length = 2;
        value = lead & 0x1FU;
    } else if (lead >= 0x80) {
        ++pos;
        return 0xFFFD;
    }
    if (pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0U) != 0x80U) {
            ++pos;
            return 0xFFFD;
        }
        value = (value << 6U) | (next & 0x3FU);
    }
    pos += length;
    return value;
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0U | (value >> 6U));
        out += static_cast<char>(0x80U | (value & 0x3FU));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0U | (value >> 12U));
        out += static_cast<char>(0x80U | ((value >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (value & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (value >> 18U));
        out += static_cast<char>(0x80U | ((value >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((value >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (value & 0x3FU));
    }
}

constexpr char32_t kHiraganaFirst = U'ぁ';
constexpr char32_t kHiraganaLast = U'ゖ';
constexpr char32_t kHiraganaToKatakana = U'ァ' - U'ぁ';

bool IsHiraganaLetter(char32_t c) {
    return c >= kHiraganaFirst && c <= kHiraganaLast;
}

} // namespace

std::string ToKatakana(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = NextCodePoint(text, pos);
        if (IsHiraganaLetter(c) || c == U'ゝ' || c == U'ゞ') {
            AppendUtf8(out, c + kHiraganaToKatakana);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

bool IsKanaReading(std::string_view text) {
    bool anyKana = false;
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = NextCodePoint(text, pos);
        const bool kana = IsHiraganaLetter(c) || (c >= U'ァ' && c <= U'ヶ') || c == U'ゝ' || c == U'ゞ' || c == U'ヽ' ||
                          c == U'ヾ' || c == U'ヷ' || c == U'ヸ' || c == U'ヹ' || c == U'ヺ';
        if (kana) {
            anyKana = true;
        } else if (c != U'ー' && c != U'・' && c != U' ' && c != U'　') {
            return false;
        }
    }
    return anyKana;
}

} // namespace sorakin::reading
