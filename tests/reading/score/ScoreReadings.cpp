// SPDX-License-Identifier: GPL-2.0-or-later
// Scores the reading engines on a list of real names with their readings
// (tests/data/readings/names.tsv): for each engine, how many names it reads
// as the list says, in all and by kind, and with --misses the names it reads
// otherwise. A reading is compared as full-width katakana without spaces.
// MeCab is scored with each dictionary installed, without and with the full
// names of ENAMDICT (Debian's enamdict package).
//   sorakin_score_readings [--misses] NAMES.tsv

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/CBaseDebug.h"
#include "reading/FullNames.h"
#include "reading/Kana.h"
#include "reading/MecabEngine.h"
#include "text/CKakasiConverter.h"
#include "text/CReplaceTable.h"

namespace {

using namespace sorakin;

// Every engine is wrapped in a function from a written name to a reading, and one scoring routine
// runs that function over the whole list, so all rows are counted and compared the same way. The
// list is read once and the KAKASI row is printed first, followed by two rows for each MeCab
// dictionary, without and with the full names. The full names are loaded once and shared by the
// MeCab rows. Rows go to standard output, while errors and the load time go to standard error.
struct Name {
    std::string written;
    std::string reading;
    std::string kind;
};

// A file that cannot be opened gives an empty list, which main reports in the same way as a file
// without names.
std::vector<Name> ReadNames(const std::string& path) {
    std::vector<Name> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t tab1 = line.find('\t');
        // With no first tab, npos + 1 wraps to 0 and this search finds nothing either, so the
        // check below covers both a missing first and a missing second tab.
        const size_t tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) {
            std::cerr << "not name<TAB>reading<TAB>kind: " << line << '\n';
            continue;
        }
        // For "A\tB\tC" the tabs are at 1 and 3, so the reading is one byte from position 2. The
        // kind is the whole rest of the line, further tabs included.
        names.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
    }
    return names;
}

std::string WithoutSpaces(std::string text) {
    std::string out;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == ' ') {
            continue;
        }
        if (text.compare(pos, 3, "\u3000") == 0) {
            // The ideographic space is three bytes in UTF-8. Two are skipped here and the third by
            // the loop's own step.
            pos += 2;
            continue;
        }
        out += text[pos];
    }
    return out;
}

using Reader = std::function<std::string(const std::string&)>;

// Only the engine's answer is stripped of spaces. The list's reading is compared byte for byte, so
// a space or a half-width letter in it makes every engine miss that name.
void Score(const std::string& engine, const Reader& read, const std::vector<Name>& names, bool misses) {
    std::map<std::string, std::pair<int, int>> byKind; // right, all
    int right = 0;
    std::vector<std::string> missed;
    for (const Name& name : names) {
        const std::string got = WithoutSpaces(read(name.written));
        // The first name of a kind creates its pair as 0 and 0.
        auto& kind = byKind[name.kind];
        ++kind.second;
        if (got == name.reading) {
            ++right;
            ++kind.first;
        } else {
            missed.push_back(name.written + "\t" + got + "\t(" + name.reading + ")");
        }
    }
    std::printf("%-28s %4d / %4zu  %5.1f %%", engine.c_str(), right, names.size(),
                names.empty() ? 0.0 : 100.0 * right / static_cast<double>(names.size()));
    // The map is sorted by kind, so the kinds stand in the same order in each row.
    for (const auto& [kind, counts] : byKind) {
        std::printf("  %s %d/%d", kind.c_str(), counts.first, counts.second);
    }
    std::printf("\n");
    if (misses) {
        for (const std::string& miss : missed) {
            std::printf("    %s\n", miss.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    bool misses = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--misses") {
            misses = true;
        } else {
            // The last argument other than --misses is taken as the path.
            path = argument;
        }
    }
    if (path.empty()) {
        std::cerr << "usage: sorakin_score_readings [--misses] NAMES.tsv\n";
        return 2;
    }
    const std::vector<Name> names = ReadNames(path);
    if (names.empty()) {
        std::cerr << "no names in " << path << '\n';
        return 2;
    }

    // KAKASI as the program runs it, in half-width katakana, written back full-width.
    text::CReplaceTable before;
    // Nothing is added to either table here. Both tables and the messages object are declared
    // before the converter and so outlive it.
    text::CReplaceTable after;
    messages::CBaseDebug messages;
    text::CKakasiConverter converter(before, after, messages);
    // Without KAKASI the run ends here with status 2, before any MeCab row. A missing MeCab
    // dictionary only gives a "not installed" row.
    if (!converter.IsAvailable()) {
        std::cerr << "no KAKASI dictionary\n";
        return 2;
    }
    Score(
        "kakasi",
        [&](const std::string& written) {
            return reading::ToFullWidthKatakana(converter.Convert(text::ConversionMode::HalfWidthKatakana, written));
        },
        names, misses);

    // MeCab with each dictionary installed: its words' readings joined; a
    // word without a reading stands as it is written.
    const auto started = std::chrono::steady_clock::now();
    std::optional<reading::FullNames> loaded = reading::FullNames::Load(reading::kEnamdictPath);
    const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    std::shared_ptr<const reading::FullNames> fullNames;
    if (loaded) {
        fullNames = std::make_shared<const reading::FullNames>(std::move(*loaded));
        std::fprintf(stderr, "%s: %zu full names, read in %.0f ms\n", reading::kEnamdictPath, fullNames->Size(),
                     took.count());
    }
    for (const std::string folder : {"/var/lib/mecab/dic/unidic", "/var/lib/mecab/dic/ipadic-utf8"}) {
        // The part after the last slash names the row, as in "mecab unidic". The longest label,
        // "mecab ipadic-utf8 + enamdict", fills the 28 columns exactly.
        const std::string engine = "mecab " + folder.substr(folder.rfind('/') + 1);
        for (const bool withNames : {false, true}) {
            const std::string row = withNames ? engine + " + enamdict" : engine;
            reading::MecabOptions options;
            options.dictionaryFolder = folder;
            if (withNames) {
                if (!fullNames) {
                    std::printf("%-28s not installed (enamdict: %s)\n", row.c_str(), reading::kEnamdictPath);
                    continue;
                }
                // The function refers to the variable outside both loops, which outlives each
                // engine loaded below.
                options.fullNames = [&] { return fullNames; };
            }
            reading::MecabLoad load = reading::MecabEngine::Load(options);
            if (!load.engine) {
                std::printf("%-28s not installed (%s)\n", row.c_str(), load.package.c_str());
                continue;
            }
            Score(
                row,
                [&](const std::string& written) {
                    std::string joined;
                    for (const reading::ReadingWord& word : load.engine->Read(written)) {
                        // An unread kanji word therefore makes the name a miss, while one already
                        // in full-width katakana can still match.
                        joined += word.reading.empty() ? word.surface : word.reading;
                    }
                    return joined;
                },
                names, misses);
        }
    }
    return 0;
}
