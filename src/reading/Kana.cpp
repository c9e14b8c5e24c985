// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Kana.h"

#include "reading/Utf8.h"

namespace sorakin::reading {
namespace {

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
