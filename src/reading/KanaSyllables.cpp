// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/KanaSyllables.h"

#include "reading/Kana.h"
#include "reading/Utf8.h"

#include <array>
#include <optional>

namespace sorakin::reading {
namespace {

constexpr char32_t kFirstKana = U'ァ';
constexpr char32_t kLastKana = U'ヺ';

// The Hepburn romaji of every katakana from ァ to ヺ, in code point order.
// Small kana standing alone are read as their full-size kana; ヵ and ヶ as the
// kana they are small forms of (a reading engine writes 関ヶ原 as セキガハラ, so
// a ヶ left in a reading is the letter itself). ヰ and ヱ are read i and e, as
// they are spoken today. ッ and ン have no romaji of their own.
constexpr std::array<std::string_view, kLastKana - kFirstKana + 1> kHepburn = {
    "a",  "a",  "i",   "i",  "u",  "u",   "e",  "e",  "o",  "o",        // ァアィイゥウェエォオ
    "ka", "ga", "ki",  "gi", "ku", "gu",  "ke", "ge", "ko", "go",       // カガキギクグケゲコゴ
    "sa", "za", "shi", "ji", "su", "zu",  "se", "ze", "so", "zo",       // サザシジスズセゼソゾ
    "ta", "da", "chi", "ji", "",   "tsu", "zu", "te", "de", "to", "do", // タダチヂッツヅテデトド
    "na", "ni", "nu",  "ne", "no",                                      // ナニヌネノ
    "ha", "ba", "pa",  "hi", "bi", "pi",  "fu", "bu", "pu", "he", "be", "pe", "ho", "bo", "po", // ハ行
    "ma", "mi", "mu",  "me", "mo",                                                              // マミムメモ
    "ya", "ya", "yu",  "yu", "yo", "yo",                                                        // ャヤュユョヨ
    "ra", "ri", "ru",  "re", "ro",                                                              // ラリルレロ
    "wa", "wa", "i",   "e",  "o",  "",    "vu", "ka", "ke", // ヮワヰヱヲンヴヵヶ
    "va", "vi", "ve",  "vo",                                // ヷヸヹヺ
};
static_assert(kHepburn[U'ハ' - kFirstKana] == "ha" && kHepburn[U'ン' - kFirstKana].empty() && kHepburn.back() == "vo",
              "the table follows the code points");

bool IsKanaLetter(char32_t c) {
    return c >= kFirstKana && c <= kLastKana;
}

bool IsSmallVowel(char32_t c) {
    return c == U'ァ' || c == U'ィ' || c == U'ゥ' || c == U'ェ' || c == U'ォ';
}

bool IsSmallY(char32_t c) {
    return c == U'ャ' || c == U'ュ' || c == U'ョ';
}

bool IsVowel(char32_t c) {
    return c == U'ア' || c == U'イ' || c == U'ウ' || c == U'エ' || c == U'オ';
}

std::string_view KanaRomaji(char32_t c, KanaSpelling spelling) {
    if (spelling == KanaSpelling::Wapuro) {
        switch (c) {
        case U'ヂ':
            return "di";
        case U'ヅ':
            return "du";
        case U'ヲ':
            return "wo";
        default:
            break;
        }
    }
    return kHepburn[c - kFirstKana];
}

// The vowel a small kana adds: ャ a, ュ u, ョ o, ァ a, ィ i and so on.
char SmallVowel(char32_t small) {
    switch (small) {
    case U'ャ':
    case U'ァ':
    case U'ヮ':
        return 'a';
    case U'ィ':
        return 'i';
    case U'ュ':
    case U'ゥ':
        return 'u';
    case U'ェ':
        return 'e';
    default:
        return 'o';
    }
}

bool IsIRowConsonant(char32_t c) {
    switch (c) {
    case U'キ':
    case U'ギ':
    case U'シ':
    case U'ジ':
    case U'チ':
    case U'ヂ':
    case U'ニ':
    case U'ヒ':
    case U'ビ':
    case U'ピ':
    case U'ミ':
    case U'リ':
        return true;
    default:
        return false;
    }
}

// The consonant a kana of the u row lends to a small vowel after it: ファ fa,
// ヴィ vi, ツェ tse, クォ kwo, ウィ wi.
std::optional<std::string_view> URowConsonant(char32_t c) {
    switch (c) {
    case U'フ':
        return "f";
    case U'ヴ':
        return "v";
    case U'ツ':
        return "ts";
    case U'ク':
        return "kw";
    case U'グ':
        return "gw";
    case U'ウ':
        return "w";
    default:
        return std::nullopt;
    }
}

// The romaji of a kana with the small kana after it, when the two make one
// syllable.
std::optional<std::string> Combine(char32_t kana, char32_t small, KanaSpelling spelling) {
    const char vowel = SmallVowel(small);
    if (IsIRowConsonant(kana) && (IsSmallY(small) || small == U'ェ')) {
        // キャ kya, シャ sha, チェ che, ジョ jo, ニェ nye
        std::string stem(KanaRomaji(kana, spelling));
        stem.pop_back();
        if (stem != "sh" && stem != "ch" && stem != "j") {
            stem += 'y';
        }
        return stem + vowel;
    }
    if (IsSmallY(small)) {
        switch (kana) {
        case U'テ':
            return std::string("ty") + vowel;
        case U'デ':
            return std::string("dy") + vowel;
        case U'フ':
            return std::string("fy") + vowel;
        case U'ヴ':
            return std::string("vy") + vowel;
        default:
            return std::nullopt;
        }
    }
    if (small == U'ヮ') {
        if (kana == U'ク' || kana == U'グ') {
            return std::string(URowConsonant(kana).value_or("")) + 'a';
        }
        return std::nullopt;
    }
    if (!IsSmallVowel(small)) {
        return std::nullopt;
    }
    if (kana == U'イ' && small == U'ェ') {
        return "ye";
    }
    if (small == U'ィ') {
        switch (kana) {
        case U'ス':
            return "si";
        case U'ズ':
            return "zi";
        case U'テ':
            return "ti";
        case U'デ':
            return "di";
        default:
            break;
        }
    }
    if (small == U'ゥ') {
        // ゥ after the u row only lengthens it (クゥ is ku and u); it makes a
        // syllable after ト and ド.
        if (kana == U'ト') {
            return "tu";
        }
        if (kana == U'ド') {
            return "du";
        }
        return std::nullopt;
    }
    if (const auto consonant = URowConsonant(kana)) {
        return std::string(*consonant) + vowel;
    }
    return std::nullopt;
}

// The kana with and without its voicing mark; the p row's unvoiced kana is
// the h row's.
constexpr std::array<std::pair<char32_t, char32_t>, 25> kVoicing = {{
    {U'カ', U'ガ'}, {U'キ', U'ギ'}, {U'ク', U'グ'}, {U'ケ', U'ゲ'}, {U'コ', U'ゴ'}, {U'サ', U'ザ'}, {U'シ', U'ジ'},
    {U'ス', U'ズ'}, {U'セ', U'ゼ'}, {U'ソ', U'ゾ'}, {U'タ', U'ダ'}, {U'チ', U'ヂ'}, {U'ツ', U'ヅ'}, {U'テ', U'デ'},
    {U'ト', U'ド'}, {U'ハ', U'バ'}, {U'ヒ', U'ビ'}, {U'フ', U'ブ'}, {U'ヘ', U'ベ'}, {U'ホ', U'ボ'}, {U'ウ', U'ヴ'},
    {U'ワ', U'ヷ'}, {U'ヰ', U'ヸ'}, {U'ヱ', U'ヹ'}, {U'ヲ', U'ヺ'},
}};

char32_t Unvoiced(char32_t c) {
    if (c == U'パ' || c == U'ピ' || c == U'プ' || c == U'ペ' || c == U'ポ') {
        return c - 2;
    }
    for (const auto& [plain, voiced] : kVoicing) {
        if (c == voiced) {
            return plain;
        }
    }
    return c;
}

char32_t Voiced(char32_t c) {
    const char32_t plain = Unvoiced(c);
    for (const auto& [unvoiced, voiced] : kVoicing) {
        if (plain == unvoiced) {
            return voiced;
        }
    }
    return plain;
}

struct Character {
    char32_t code = 0;
    std::string_view text; // the bytes as written
};

// The reading's characters with the iteration marks written out.
std::vector<Character> Characters(std::string_view katakana) {
    std::vector<Character> characters;
    size_t pos = 0;
    while (pos < katakana.size()) {
        const size_t start = pos;
        char32_t c = NextCodePoint(katakana, pos);
        if (c == U'ヽ' || c == U'ヾ') {
            if (characters.empty() || !IsKanaLetter(characters.back().code)) {
                continue;
            }
            c = (c == U'ヽ') ? Unvoiced(characters.back().code) : Voiced(characters.back().code);
        }
        characters.push_back({c, katakana.substr(start, pos - start)});
    }
    return characters;
}

} // namespace

std::vector<Syllable> SplitSyllables(std::string_view katakana, KanaSpelling spelling) {
    const std::string text = ToKatakana(katakana);
    const std::vector<Character> characters = Characters(text);
    std::vector<Syllable> syllables;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].code;
        if (c == U'ッ') {
            syllables.push_back({SyllableKind::SmallTsu, {}, false});
        } else if (c == U'ン') {
            syllables.push_back({SyllableKind::N, {}, false});
        } else if (c == U'ー') {
            syllables.push_back({SyllableKind::LongMark, {}, false});
        } else if (IsKanaLetter(c)) {
            if (i + 1 < characters.size()) {
                if (auto combined = Combine(c, characters[i + 1].code, spelling)) {
                    syllables.push_back({SyllableKind::Kana, std::move(*combined), false});
                    ++i;
                    continue;
                }
            }
            syllables.push_back(
                {SyllableKind::Kana, std::string(KanaRomaji(c, spelling)), IsVowel(c) || IsSmallVowel(c)});
        } else if (c == U'・' || c == U' ' || c == U'　') {
            syllables.push_back({SyllableKind::Other, " ", false});
        } else {
            syllables.push_back({SyllableKind::Other, std::string(characters[i].text), false});
        }
    }
    return syllables;
}

} // namespace sorakin::reading
