// SPDX-License-Identifier: GPL-2.0-or-later
#include "ConverterBench.h"

#include "BenchClock.h"
#include "BenchUserInterface.h"
#include "RawKakasiPair.h"
#include "app/CApplication.h"
#include "platform/Cp932.h"
#include "reading/MecabDictionary.h"
#include "text/KakasiPass.h"
#include "text/KakasiText.h"
#include "text/MecabSession.h"
#include "text/ReadingChoice.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::bench {

namespace {

// What the yardstick is given: the CP932 runs KAKASI reads, cut out beforehand.
struct PreparedName {
    // Only the representable runs, in name order; the parts between them are dropped, so joining
    // these need not give back the name.
    std::vector<std::string> runs;
    bool whole = true; // the name is one run KAKASI reads
};

std::vector<PreparedName> Prepare(const std::vector<std::string>& names) {
    std::vector<PreparedName> prepared;
    prepared.reserve(names.size());
    for (const std::string& name : names) {
        PreparedName entry;
        for (const platform::Cp932Run& run : text::SplitKakasiRuns(name)) {
            if (run.representable) {
                entry.runs.push_back(run.cp932);
            } else {
                entry.whole = false;
            }
        }
        // An empty name has no runs and is not whole either, so the check in MeasureConverter can
        // take runs.front() without testing for an empty list.
        entry.whole = entry.whole && entry.runs.size() == 1;
        prepared.push_back(std::move(entry));
    }
    return prepared;
}

// Microseconds per name: 0.5 s for 10,000 names gives 50. An empty corpus gives 0 instead of a
// division by zero.
double PerName(double seconds, std::size_t count) {
    return count == 0 ? 0 : seconds * 1e6 / static_cast<double>(count);
}

text::ReadingChoice Choice(text::ReadingEngine engine, reading::RomajiStyle style) {
    text::ReadingChoice choice;
    choice.engine = engine;
    choice.romaji.style = style;
    return choice;
}

// Each chosen engine and style per name, in turn with b of its mode.
std::vector<ReadingFigures> MeasureReadings(text::CKakasiConverter& converter, const std::vector<std::string>& names,
                                            int rounds) {
    struct Row {
        std::string label;
        text::ConversionMode mode;
        text::ReadingChoice choice;
    };
    using reading::RomajiStyle;
    using text::ConversionMode;
    using text::ReadingEngine;
    std::vector<Row> rows = {
        {"KAKASI's readings, Hepburn (romaji)", ConversionMode::Romaji,
         Choice(ReadingEngine::Kakasi, RomajiStyle::Hepburn)},
    };
    // Each dictionary installed, by name: UniDic reads more slowly than IPAdic.
    const struct {
        const char* name;
        const char* folder;
    } dictionaries[] = {{"IPAdic", reading::kIpadicFolder}, {"UniDic", reading::kUniDicFolder}};
    for (const auto& dictionary : dictionaries) {
        // A missing UniDic gets no rows at all, while a missing IPAdic keeps its rows so that the
        // loop below can put the reason in their problem field.
        if (!reading::HoldsDictionary(dictionary.folder) && std::string_view(dictionary.name) != "IPAdic") {
            continue; // IPAdic, the one recommended, is reported missing when it is
        }
        const std::string prefix = std::string("MeCab's readings (") + dictionary.name + "), ";
        const auto choice = [&](RomajiStyle style) {
            text::ReadingChoice c = Choice(ReadingEngine::Mecab, style);
            c.mecabDictionary = dictionary.folder;
            return c;
        };
        rows.push_back({prefix + "KAKASI's romaji", ConversionMode::Romaji, choice(RomajiStyle::Kakasi)});
        rows.push_back({prefix + "Hepburn (romaji)", ConversionMode::Romaji, choice(RomajiStyle::Hepburn)});
        rows.push_back(
            {prefix + "half-width katakana", ConversionMode::HalfWidthKatakana, choice(RomajiStyle::Kakasi)});
    }
    std::vector<ReadingFigures> figures;
    for (const Row& row : rows) {
        ReadingFigures figure;
        figure.label = row.label;
        if (row.choice.engine == ReadingEngine::Mecab) {
            // Without an engine the row goes out with its label and problem only, its times left
            // at 0, and the other rows are still measured.
            const reading::MecabLoad& mecab = text::MecabForReading(row.choice.mecabDictionary);
            if (!mecab.engine) {
                figure.problem = "MeCab: " + mecab.detail + " (install " + mecab.package + ")";
                figures.push_back(figure);
                continue;
            }
        }
        converter.Convert(row.mode, row.choice, "漢字"); // loads what it needs outside the timing
        double best = std::numeric_limits<double>::max();
        double bestBase = std::numeric_limits<double>::max();
        std::string out;
        // Both loops run in every round, so a slow spell of the machine tends to touch both. Each
        // minimum is kept separately and the two may come from different rounds. rounds must be at
        // least 1, or both stay at the largest double.
        for (int round = 0; round < rounds; ++round) {
            BenchClock clock;
            for (const std::string& name : names) {
                out = converter.Convert(row.mode, row.choice, name);
            }
            best = std::min(best, clock.Seconds());
            clock.Restart();
            for (const std::string& name : names) {
                // The overload without a choice is the base figure; mode and names are the same as
                // in the loop above, so the difference comes from the choice.
                out = converter.Convert(row.mode, name);
            }
            bestBase = std::min(bestBase, clock.Seconds());
        }
        figure.micros = PerName(best, names.size());
        figure.baseMicros = PerName(bestBase, names.size());
        figures.push_back(figure);
    }
    return figures;
}

} // namespace

ConverterFigures MeasureConverter(app::CApplication& app, const std::vector<std::string>& names, int rounds) {
    ConverterFigures figures;
    figures.names = names.size();
    text::CKakasiConverter& converter = app.converter;

    std::string error;
    // Each copy is loaded only if the one before it was, so a non-null kana means all three are
    // there, and error still holds the message of the first load that failed.
    std::unique_ptr<RawKakasiCopy> pass1 = RawKakasiCopy::Load(text::Pass1Options(), error);
    std::unique_ptr<RawKakasiCopy> romaji = pass1 ? RawKakasiCopy::Load(text::Pass2RomajiOptions(), error) : nullptr;
    std::unique_ptr<RawKakasiCopy> kana = romaji ? RawKakasiCopy::Load(text::Pass2KanaOptions(), error) : nullptr;
    // Not fatal: a and b are still measured, and without a pair the reference figures stay at 0.
    if (!kana) {
        figures.problem = error;
    }
    const std::vector<PreparedName> prepared = Prepare(names);

    for (std::size_t m = 0; m < figures.modes.size(); ++m) {
        ModeFigures& mode = figures.modes[m];
        const bool isRomaji = m == 0;
        mode.mode = isRomaji ? "romaji" : "half-width katakana";
        app.options.mode = isRomaji ? text::ConversionMode::Romaji : text::ConversionMode::HalfWidthKatakana;

        // a: every pass parses its options (and rereads the dictionary) first.
        converter.SetFastPath(false);
        // The texts are kept because b is compared with them further down. Space is reserved
        // before the clock starts, so growing the vector is not part of the time.
        std::vector<std::string> literal;
        literal.reserve(names.size());
        BenchClock clock;
        for (const std::string& name : names) {
            literal.push_back(converter.Convert(app.options.mode, name));
        }
        mode.literalMicros = PerName(clock.Seconds(), names.size());

        // Has to be switched back on before b is measured; it then stays on, for MeasureReadings
        // as well.
        converter.SetFastPath(true);
        converter.Convert(app.options.mode, "漢字"); // loads and checks the copies outside the timing
        // Tells about this one sample only; names that fall back to the literal way are counted in
        // literalRuns.
        mode.fastPathUsed = converter.UsedFastPath();
        std::unique_ptr<RawKakasiPair> pair;
        if (kana) {
            // The first pass is common to both modes; only the second copy differs.
            pair = std::make_unique<RawKakasiPair>(*pass1, isRomaji ? *romaji : *kana);
        }

        double best = std::numeric_limits<double>::max();
        double bestReference = std::numeric_limits<double>::max();
        std::vector<std::string> used(names.size());
        std::string out;
        for (int round = 0; round < rounds; ++round) {
            clock.Restart();
            for (std::size_t i = 0; i < names.size(); ++i) {
                // Each round overwrites the texts of the one before, so the comparison below sees
                // those of the last round.
                used[i] = converter.Convert(app.options.mode, names[i]);
            }
            best = std::min(best, clock.Seconds());
            if (pair) {
                clock.Restart();
                // Only the raw copies are timed here: splitting into runs and converting to CP932
                // was done in Prepare, whereas the time of b covers the whole Convert call.
                for (const PreparedName& name : prepared) {
                    out.clear();
                    for (const std::string& run : name.runs) {
                        pair->Run(run, out);
                    }
                }
                bestReference = std::min(bestReference, clock.Seconds());
            }
        }
        mode.usedMicros = PerName(best, names.size());
        // bestReference was never lowered without a pair, so 0 is reported in place of the largest
        // double.
        mode.referenceMicros = pair ? PerName(bestReference, names.size()) : 0;

        // UsedFastPath is asked straight after each Convert, since the next call may change the
        // answer. Doing this in a pass of its own keeps the query out of the time of b.
        for (const std::string& name : names) {
            converter.Convert(app.options.mode, name);
            if (!converter.UsedFastPath()) {
                ++mode.literalRuns;
            }
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (used[i] != literal[i]) {
                // Every difference is counted, but only the first is kept as text, in the form
                // name: literal / used.
                if (mode.differences++ == 0) {
                    mode.firstDifference = names[i] + ": " + literal[i] + " / " + used[i];
                }
            }
            // Where KAKASI sees the whole name, the raw copies must give the same text.
            if (pair && prepared[i].whole) {
                out.clear();
                pair->Run(prepared[i].runs.front(), out);
                // Output that is not valid CP932 becomes an empty string here, and so counts as a
                // mismatch unless b gave an empty text too.
                if (platform::Cp932ToUtf8(out).value_or(std::string()) != used[i]) {
                    ++mode.referenceMismatches;
                }
            }
        }
    }
    // The loop ends in katakana mode, so the application is put back to romaji whatever it had on
    // entry. MeasureReadings does not depend on this: it passes the mode of each row itself.
    app.options.mode = text::ConversionMode::Romaji;
    figures.readings = MeasureReadings(converter, names, rounds);
    return figures;
}

} // namespace sorakin::bench
