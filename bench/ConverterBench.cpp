// SPDX-License-Identifier: GPL-2.0-or-later
#include "ConverterBench.h"

#include "BenchClock.h"
#include "BenchUserInterface.h"
#include "RawKakasiPair.h"
#include "app/CApplication.h"
#include "platform/Cp932.h"
#include "text/KakasiPass.h"
#include "text/KakasiText.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace sorakin::bench {

namespace {

// What the yardstick is given: the CP932 runs KAKASI reads, cut out beforehand.
struct PreparedName {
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
        entry.whole = entry.whole && entry.runs.size() == 1;
        prepared.push_back(std::move(entry));
    }
    return prepared;
}

double PerName(double seconds, std::size_t count) {
    return count == 0 ? 0 : seconds * 1e6 / static_cast<double>(count);
}

} // namespace

ConverterFigures MeasureConverter(app::CApplication& app, const std::vector<std::string>& names, int rounds) {
    ConverterFigures figures;
    figures.names = names.size();
    text::CKakasiConverter& converter = app.converter;

    std::string error;
    std::unique_ptr<RawKakasiCopy> pass1 = RawKakasiCopy::Load(text::Pass1Options(), error);
    std::unique_ptr<RawKakasiCopy> romaji = pass1 ? RawKakasiCopy::Load(text::Pass2RomajiOptions(), error) : nullptr;
    std::unique_ptr<RawKakasiCopy> kana = romaji ? RawKakasiCopy::Load(text::Pass2KanaOptions(), error) : nullptr;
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
        std::vector<std::string> literal;
        literal.reserve(names.size());
        BenchClock clock;
        for (const std::string& name : names) {
            literal.push_back(converter.Convert(app.options.mode, name));
        }
        mode.literalMicros = PerName(clock.Seconds(), names.size());

        converter.SetFastPath(true);
        converter.Convert(app.options.mode, "漢字"); // loads and checks the copies outside the timing
        mode.fastPathUsed = converter.UsedFastPath();
        std::unique_ptr<RawKakasiPair> pair;
        if (kana) {
            pair = std::make_unique<RawKakasiPair>(*pass1, isRomaji ? *romaji : *kana);
        }

        double best = std::numeric_limits<double>::max();
        double bestReference = std::numeric_limits<double>::max();
        std::vector<std::string> used(names.size());
        std::string out;
        for (int round = 0; round < rounds; ++round) {
            clock.Restart();
            for (std::size_t i = 0; i < names.size(); ++i) {
                used[i] = converter.Convert(app.options.mode, names[i]);
            }
            best = std::min(best, clock.Seconds());
            if (pair) {
                clock.Restart();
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
        mode.referenceMicros = pair ? PerName(bestReference, names.size()) : 0;

        for (std::size_t i = 0; i < names.size(); ++i) {
            if (used[i] != literal[i]) {
                if (mode.differences++ == 0) {
                    mode.firstDifference = names[i] + ": " + literal[i] + " / " + used[i];
                }
            }
            // Where KAKASI sees the whole name, the raw copies must give the same text.
            if (pair && prepared[i].whole) {
                out.clear();
                pair->Run(prepared[i].runs.front(), out);
                if (platform::Cp932ToUtf8(out).value_or(std::string()) != used[i]) {
                    ++mode.referenceMismatches;
                }
            }
        }
    }
    app.options.mode = text::ConversionMode::Romaji;
    return figures;
}

} // namespace sorakin::bench
