// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How romaji is written from a reading: the spelling style, the letter case
// and where spaces go, with the names the settings file and the command line
// use for them.

#include <optional>
#include <string_view>

namespace sorakin::reading {

enum class RomajiStyle {
    Kakasi,        // KAKASI's own output, kept by the converter (not written here)
    Hepburn,       // modified Hepburn, long vowels written plainly: tokyo
    HepburnMacron, // modified Hepburn with macrons: tōkyō
    Wapuro,        // kana by kana, as typed: toukyou
};

enum class LetterCase {
    AsWritten, // romaji in lower case, Latin text as it was written
    Title,     // the first letter of each written word in upper case
    Lower,     // everything in lower case
};

enum class WordSpacing {
    AsSplit, // a space between the words as the reading engine split them
    Words,   // endings and suffixes join their word, particles stand alone
    None,    // no space added
};

struct RomajiOptions {
    RomajiStyle style = RomajiStyle::Kakasi;
    LetterCase letterCase = LetterCase::AsWritten;
    WordSpacing spacing = WordSpacing::AsSplit;
    bool particlesAsSpoken = false; // the particles は, へ, を as wa, e, o
};

// The names in the settings file and on the command line: "kakasi",
// "hepburn", "hepburn-macron", "wapuro"; "as-written", "title", "lower";
// "as-split", "words", "none". Parsing ignores ASCII case and nothing else:
// an unknown name, or one with spaces around it, gives nullopt.
std::string_view RomajiStyleName(RomajiStyle style);
std::string_view LetterCaseName(LetterCase letterCase);
std::string_view WordSpacingName(WordSpacing spacing);
std::optional<RomajiStyle> ParseRomajiStyle(std::string_view name);
std::optional<LetterCase> ParseLetterCase(std::string_view name);
std::optional<WordSpacing> ParseWordSpacing(std::string_view name);

} // namespace sorakin::reading
