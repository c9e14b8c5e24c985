// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/KakasiWords.h"

#include <vector>

#include "reading/Kana.h"
#include "reading/Utf8.h"

namespace sorakin::text {
namespace {

// Turns KAKASI's spaced output into words, token by token. AddToken cuts a token into kana and
// other runs and appends one word for each; WordsFromKakasiReading then looks in source to decide
// whether an ASCII token joins the word before it.
constexpr std::string_view kLongVowelMark = "\u30FC";

bool IsKanaCharacter(std::string_view character) {
    return character == kLongVowelMark || reading::IsKanaReading(character);
}

void AddToken(std::string_view token, reading::ReadingWords& words) {
    struct Run {
        size_t start;
        size_t end;
        bool kana;
    };
    std::vector<Run> runs;
    size_t pos = 0;
    while (pos < token.size()) {
        const size_t start = pos;
        reading::NextCodePoint(token, pos);
        const bool kana = IsKanaCharacter(token.substr(start, pos - start));
        if (!runs.empty() && runs.back().kana == kana) {
            runs.back().end = pos;
        } else {
            runs.push_back({start, pos, kana});
        }
    }
    for (const Run& run : runs) {
        const std::string_view text = token.substr(run.start, run.end - run.start);
        reading::ReadingWord word;
        word.surface = std::string(text);
        // The long vowel mark counts as kana for the cut, but a run gets a reading only if
        // IsKanaReading accepts it whole.
        if (run.kana && reading::IsKanaReading(text)) {
            word.reading = reading::ToKatakana(text);
        } else if (runs.size() > 1) {
            // A token that is one run keeps its default class and so its spacing.
            word.wordClass = reading::WordClass::Symbol;
        }
        words.push_back(std::move(word));
    }
}

} // namespace

reading::ReadingWords WordsFromKakasiReading(std::string_view splitText, std::string_view source) {
    reading::ReadingWords words;
    size_t sourcePos = 0;
    for (const std::string_view token : reading::SplitOnSpaces(splitText)) {
        // KAKASI copies ASCII as it is: found in the source, it shows
        // whether a space stood before it there.
        bool joinsPrevious = false;
        if (reading::IsAscii(token)) {
            // Searching on from the last match pairs repeated tokens with successive places. For
            // ".txt" in UTF-8 "タワー.txt", found is 9 and source[8] is no space, so it joins;
            // sourcePos becomes 13.
            const size_t found = source.find(token, sourcePos);
            if (found != std::string_view::npos) {
                joinsPrevious = found > 0 && source[found - 1] != ' ' && !words.empty();
                sourcePos = found + token.size();
            }
        }
        const size_t first = words.size();
        AddToken(token, words);
        if (joinsPrevious) {
            // An ASCII token holds no kana, so it is a single run and this word is all of it.
            words[first].wordClass = reading::WordClass::Symbol;
        }
    }
    return words;
}

} // namespace sorakin::text
