// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which engine reads a name, and how romaji is written from its reading.
// The default, KAKASI with its own romaji, gives the converter's output as it
// always was.

#include <optional>
#include <string>

#include <string_view>

#include "reading/RomajiStyle.h"

namespace sorakin::text {

enum class ReadingEngine {
    Kakasi, // KAKASI's word split and readings
    Mecab,  // MeCab with the dictionary installed (loaded when first used)
};

// "kakasi" and "mecab", in the settings file and on the command line.
// Parsing ignores ASCII case; anything else gives nullopt.
std::string_view ReadingEngineName(ReadingEngine engine);
std::optional<ReadingEngine> ParseReadingEngine(std::string_view name);

struct ReadingChoice {
    ReadingEngine engine = ReadingEngine::Kakasi;
    // Letter case, spacing and the particles apply to the written styles;
    // the Kakasi style is KAKASI's romaji as it writes it.
    reading::RomajiOptions romaji;
    // MeCab's dictionary folder; empty: UniDic when it is installed, else IPAdic.
    std::string mecabDictionary;
    // A music file's sort values in kana are the readings of its fields, and
    // of the parts of its name that hold a field's text.
    bool sortTags = false;

    bool operator==(const ReadingChoice&) const = default;
};

} // namespace sorakin::text
