// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Romaji written from readings, in the styles people write it in.
//
// RomajiStyle::Kakasi is not written here: for it the converter keeps
// KAKASI's own output. Given it anyway, both functions write Hepburn.
//
// How the styles write the hard cases:
// - Long vowels, inside one word only (never across the end of a word):
//   Hepburn writes them plainly: トウキョウ tokyo, オオサカ osaka, タワー tawa,
//   オバアサン obasan, ネエサン nesan. HepburnMacron marks them: tōkyō, ōsaka,
//   tawā, obāsan, nēsan. In both, ou, oo, aa, uu and ee are long; ii and ei are
//   not (oniisan, sensei), though イー is ī. Wapuro writes kana by kana:
//   toukyou, oosaka, and ー repeats the vowel before it (tawaa).
//   A verb's final ウ is its ending, never a long vowel (思う omou).
// - ッ doubles the consonant after it; before ch it is t in the Hepburn styles
//   (matcha) and c in Wapuro (maccha), which doubles the letter after every
//   ッ, as it is typed. A ッ with no consonant after it (at the end of a word,
//   before a vowel, ン or ー) is not written: there is no consonant to double.
// - ン is n, also before b, m and p (shinbun, senpai). Before a vowel or y:
//   Hepburn writes shinya, as names are written in passports and the way
//   most people write their own; HepburnMacron writes shin'ya, the scholarly
//   style that keeps シンヤ apart from シニャ (shinya); Wapuro writes shinnya,
//   the keys that type ン there.
// - ー after ン: dropped in the Hepburn styles, n again in Wapuro. ー with no
//   kana sound before it is dropped.
// - Spellings: shi, chi, tsu, fu, ji in every style. ヂ and ヅ are ji and zu
//   in Hepburn, di and du in Wapuro (ヂャ ja, dya); ヲ is o, wo in Wapuro.
//   ヴ is vu (ヴァ va, ヴィ vi, ヴェ ve, ヴォ vo); ファ fa, ティ ti, ディ di, トゥ tu,
//   ドゥ du, チェ che, シェ she, ジェ je, ウィ wi, ウェ we, ウォ wo, ツァ tsa,
//   クァ kwa, イェ ye, テュ tyu, フュ fyu. A small kana that joins no kana
//   before it is read as its full-size kana (ァ a, ャ ya, ヮ wa), as are ヵ ka
//   and ヶ ke. ヰ and ヱ are i and e.
// - The iteration marks ゝヽ repeat the kana before them unvoiced, ゞヾ voiced
//   (コヽロ kokoro, イスヾ isuzu). ・ and spaces become one space each.

#include "reading/ReadingWord.h"
#include "reading/RomajiStyle.h"

#include <string>
#include <string_view>

namespace sorakin::reading {

// One word's reading in full-width katakana (hiragana is read as katakana)
// as lower-case romaji; macrons are UTF-8 (ā ē ī ō ū). Characters that are not
// kana are copied as they are.
std::string RomaniseReading(std::string_view katakana, RomajiStyle style);

// A whole name. A word with no reading keeps its surface (Latin, digits,
// symbols).
// - spacing AsSplit puts one space between the words as the engine split
//   them; Words joins suffixes, auxiliary verbs and the conjunctive て, で and
//   ば to the word before them and a prefix to the word after it, and leaves
//   particles standing alone; None adds no space. No space is added next to
//   a Symbol word or where a surface already starts or ends with one.
// - letterCase AsWritten leaves romaji in lower case and the surfaces as
//   written; Title writes the first letter of each written word of romaji in
//   upper case (with None, each word that Words would have spaced: TokyoTawa)
//   and leaves Latin surfaces as written (iPod stays iPod); Lower writes every
//   ASCII letter in lower case.
// - particlesAsSpoken writes the particles は, へ and を as wa, e and o;
//   otherwise they are ha, he and o (wo in Wapuro).
std::string Romanise(const ReadingWords& words, const RomajiOptions& options);

} // namespace sorakin::reading
