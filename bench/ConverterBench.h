// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Figures a and b and their yardstick: the converter with its option lists
// parsed before every pass, the converter as the program uses it, and two raw
// libkakasi copies that parse each list once; with a byte-for-byte check of a
// against b over the whole corpus.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::app {
class CApplication;
}

namespace sorakin::bench {

class BenchUserInterface;

struct ModeFigures {
    const char* mode = "";
    double literalMicros = 0;    // a
    double usedMicros = 0;       // b
    double referenceMicros = 0;  // raw copies, each list parsed once
    std::size_t differences = 0; // names where b's bytes differ from a's
    std::string firstDifference;
    std::size_t referenceMismatches = 0; // names the raw copies convert otherwise (a sanity check)
    bool fastPathUsed = false;
    std::size_t literalRuns = 0; // names b converted the literal way (counted outside the timing)
};

// The converter with a reading engine or romaji style chosen, against b of
// the same mode measured in the same rounds.
struct ReadingFigures {
    std::string label;
    double micros = 0;
    double baseMicros = 0; // b, the default choice
    std::string problem;   // the engine could not be used
};

struct ConverterFigures {
    std::size_t names = 0;
    std::array<ModeFigures, 2> modes; // romaji, half-width katakana
    std::vector<ReadingFigures> readings;
    std::string problem; // why the raw copies could not be loaded
};

// rounds: b and the yardstick are run this many times, interleaved, and the
// fastest round of each counts; a runs once.
ConverterFigures MeasureConverter(app::CApplication& app, const std::vector<std::string>& names, int rounds);

} // namespace sorakin::bench
