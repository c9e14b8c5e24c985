// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Kana.h"

#include "reading/Utf8.h"

#include <string_view>

namespace sorakin::reading {
namespace {

// Converts UTF-8 text between hiragana, full-width katakana and half-width katakana, and tells
// whether a text is a kana reading. Each function walks the text with NextCodePoint, which moves
// pos past one character; the converters remember where it started, so that a character they do
// not change is copied as its original bytes. ToKatakana leaves half-width letters alone, so text
// that may hold them goes through ToFullWidthKatakana first.
constexpr char32_t kHiraganaFirst = U'ぁ';
constexpr char32_t kHiraganaLast = U'ゖ';
// Both scripts run in the same order, so one offset serves: ぁ U+3041 plus 0x60 is ァ U+30A1, and ゖ
// U+3096 becomes ヶ U+30F6.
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
        // ゝ and ゞ lie beyond ゖ, outside the letter range, but the same offset holds: U+309D
        // becomes ヽ U+30FD.
        if (IsHiraganaLetter(c) || c == U'ゝ' || c == U'ゞ') {
            AppendUtf8(out, c + kHiraganaToKatakana);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

std::string ToFullWidthKatakana(std::string_view text) {
    // U+FF61 to U+FF9F in order: ｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱ...ﾝﾞﾟ
    static constexpr char32_t kFullWidth[] = {
        U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ', U'ョ', U'ッ', U'ー',
        U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ', U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ',
        U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ', U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ',
        U'ム', U'メ', U'モ', U'ヤ', U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜'};
    constexpr char32_t kFirst = 0xFF61;
    constexpr char32_t kLast = 0xFF9F;
    constexpr char32_t kVoiced = 0xFF9E;
    constexpr char32_t kSemiVoiced = 0xFF9F;
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t c = NextCodePoint(text, pos);
        if (c < kFirst || c > kLast) {
            out.append(text.substr(start, pos - start));
            continue;
        }
        // The range check above keeps the index inside the table: ｶ U+FF76 gives 21, which is カ.
        char32_t full = kFullWidth[c - kFirst];
        if (pos < text.size()) {
            // Looks ahead through a copy of pos. Unless the mark is joined, pos stays put and the
            // next round converts that character by itself, so a stray ﾞ becomes ゛.
            size_t after = pos;
            const char32_t mark = NextCodePoint(text, after);
            // カ to ト and ハ to ホ take the voiced mark (ガ is カ + 1), ハ to ホ the
            // semi-voiced one (パ is ハ + 2); ウ becomes ヴ.
            static constexpr std::u32string_view kVoicable = U"カキクケコサシスセソタチツテトハヒフヘホ";
            const bool voicable = kVoicable.find(full) != std::u32string_view::npos;

            if (mark == kVoiced && full == U'ウ') {
                full = U'ヴ';
                pos = after;
            } else if (mark == kVoiced && voicable) {
                full += 1;
                pos = after;
            } else if (mark == kSemiVoiced && full >= U'ハ' && full <= U'ホ' && (full - U'ハ') % 3 == 0) {
                // ハ to ホ run in threes (plain, voiced, semi-voiced), so a remainder of 0 picks the
                // plain ones: ヒ is ハ + 3 and becomes ピ, ハ + 5.
                full += 2;
                pos = after;
            }
        }
        AppendUtf8(out, full);
    }
    return out;
}

std::string ToHalfWidthKatakana(std::string_view text) {
    // ァ (U+30A1) to ヶ (U+30F6), in order; two characters where the kana takes a mark.
    static constexpr std::u32string_view kHalfWidth[] = {
        U"ｧ",  U"ｱ",  U"ｨ",  U"ｲ",  U"ｩ",  U"ｳ",  U"ｪ",  U"ｴ", U"ｫ",  U"ｵ",  U"ｶ",  U"ｶﾞ", U"ｷ",  U"ｷﾞ", U"ｸ",
        U"ｸﾞ", U"ｹ",  U"ｹﾞ", U"ｺ",  U"ｺﾞ", U"ｻ",  U"ｻﾞ", U"ｼ", U"ｼﾞ", U"ｽ",  U"ｽﾞ", U"ｾ",  U"ｾﾞ", U"ｿ",  U"ｿﾞ",
        U"ﾀ",  U"ﾀﾞ", U"ﾁ",  U"ﾁﾞ", U"ｯ",  U"ﾂ",  U"ﾂﾞ", U"ﾃ", U"ﾃﾞ", U"ﾄ",  U"ﾄﾞ", U"ﾅ",  U"ﾆ",  U"ﾇ",  U"ﾈ",
        U"ﾉ",  U"ﾊ",  U"ﾊﾞ", U"ﾊﾟ", U"ﾋ",  U"ﾋﾞ", U"ﾋﾟ", U"ﾌ", U"ﾌﾞ", U"ﾌﾟ", U"ﾍ",  U"ﾍﾞ", U"ﾍﾟ", U"ﾎ",  U"ﾎﾞ",
        U"ﾎﾟ", U"ﾏ",  U"ﾐ",  U"ﾑ",  U"ﾒ",  U"ﾓ",  U"ｬ",  U"ﾔ", U"ｭ",  U"ﾕ",  U"ｮ",  U"ﾖ",  U"ﾗ",  U"ﾘ",  U"ﾙ",
        U"ﾚ",  U"ﾛ",  U"ﾜ",  U"ﾜ",  U"ｲ",  U"ｴ",  U"ｦ",  U"ﾝ", U"ｳﾞ", U"ｶ",  U"ｹ"};
    std::string out;
    // Only a starting size: ガ takes three bytes but ｶﾞ six.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        char32_t c = NextCodePoint(text, pos);
        // Hiragana is shifted first so that one table serves both scripts: が becomes ガ, index 11,
        // and is written ｶﾞ.
        if (IsHiraganaLetter(c)) {
            c += kHiraganaToKatakana;
        }
        std::u32string_view half;
        if (c >= U'ァ' && c <= U'ヶ') {
            half = kHalfWidth[c - U'ァ'];
        } else if (c == U'ー') {
            half = U"ｰ";
        } else if (c == U'・') {
            half = U"･";
        } else if (c == U'「') {
            half = U"｢";
        } else if (c == U'」') {
            half = U"｣";
        } else if (c == U'、') {
            half = U"､";
        } else if (c == U'。') {
            half = U"｡";
        } else {
            out.append(text.substr(start, pos - start));
            continue;
        }
        for (const char32_t h : half) {
            AppendUtf8(out, h);
        }
    }
    return out;
}

// At least one real kana is required, so ー or spaces alone give false. Half-width kana are not
// accepted either: ｶﾅ fails until it has been widened.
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
