// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One word's reading spelled in romaji: the rules that look across
// syllables (long vowels, ッ, ン, ー). The choices are written at
// RomaniseReading in Romanise.h.

#include "reading/RomajiStyle.h"

#include <string>
#include <string_view>

namespace sorakin::reading {

// How the last kana of the word is read.
enum class WordEnding {
    Plain,
    // A verb's final ウ is its ending, not a long vowel: 思う is omou, not
    // omō; 追う ou, not ō.
    VerbEnding,
};

// style Kakasi is spelled as Hepburn.
std::string SpellRomaji(std::string_view katakana, RomajiStyle style, WordEnding ending = WordEnding::Plain);

} // namespace sorakin::reading
