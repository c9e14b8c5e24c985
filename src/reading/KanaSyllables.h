// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A katakana reading cut into the syllables romaji is written from: one kana,
// or a kana with the small kana that goes with it (キャ, ファ, ティ), each with
// its own romaji. The rules that look across syllables (long vowels, ッ, ン)
// are SpellRomaji's.

#include <string>
#include <string_view>
#include <vector>

namespace sorakin::reading {

enum class SyllableKind {
    Kana,     // romaji ends in its vowel
    SmallTsu, // ッ: doubles the consonant after it
    N,        // ン
    LongMark, // ー
    Other,    // anything that is not kana, copied as it is; ・ and spaces become one space
};

struct Syllable {
    SyllableKind kind = SyllableKind::Other;
    std::string romaji; // lower case; empty for ッ, ン and ー
    // A vowel kana standing alone (ア to オ, or a small ァ to ォ that joins no
    // kana before it): the one kind that can lengthen the vowel before it.
    bool bareVowel = false;
};

enum class KanaSpelling {
    Hepburn, // ヂ ji, ヅ zu, ヲ o
    Wapuro,  // ヂ di, ヅ du, ヲ wo: the keys typed for them
};

// Splits a reading in katakana (hiragana is read as katakana). The iteration
// marks are written out first: ヽ repeats the kana before it without its
// voicing mark, ヾ with it; one with no kana before it is dropped.
std::vector<Syllable> SplitSyllables(std::string_view katakana, KanaSpelling spelling);

} // namespace sorakin::reading
