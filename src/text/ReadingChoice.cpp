// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/ReadingChoice.h"

#include <algorithm>
#include <cctype>

namespace sorakin::text {
namespace {

// Engine names are spelled only in ReadingEngineName; ParseReadingEngine compares its input with
// them, so both directions agree.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string_view ReadingEngineName(ReadingEngine engine) {
    return engine == ReadingEngine::Mecab ? "mecab" : "kakasi";
}

std::optional<ReadingEngine> ParseReadingEngine(std::string_view name) {
    // A new engine has to be added here as well as in ReadingEngineName, which names anything but
    // Mecab "kakasi"; otherwise its name would not parse.
    for (const ReadingEngine engine : {ReadingEngine::Kakasi, ReadingEngine::Mecab}) {
        if (SameIgnoringAsciiCase(name, ReadingEngineName(engine))) {
            return engine;
        }
    }
    return std::nullopt;
}

} // namespace sorakin::text
