// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One word of a name as a reading engine splits it: what is written, how it
// is read, and what kind of word it is. Romanisation styles work on these.

#include <string>
#include <vector>

namespace sorakin::reading {

enum class WordClass {
    Noun,
    ProperNoun, // names of people, places, groups
    Verb,
    Adjective,
    Adverb,
    Particle, // は, へ, を and the other particles
    AuxiliaryVerb,
    Prefix,
    Suffix,
    Symbol, // punctuation, brackets, spaces
    Other,
};

struct ReadingWord {
    std::string surface; // the text as written, UTF-8
    // The reading in full-width katakana (UTF-8). Empty when the engine has
    // none (Latin letters, digits, symbols, unknown words): the surface
    // stands for itself.
    std::string reading;
    WordClass wordClass = WordClass::Other;
};

using ReadingWords = std::vector<ReadingWord>;

} // namespace sorakin::reading
