// SPDX-License-Identifier: GPL-2.0-or-later
// The recorded INI vectors replayed through our profile functions: every line
// must match the recording except the ones listed below, which differ on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IniReplay.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

// Runs INI scenario files through ReplayScenario and compares the text they print, line by line,
// with the golden output kept under the same file name. A line must equal its golden line unless
// the table lists it for that file and case, and the table is held to account too: every entry
// must turn up as often as it promises. Further tests run the built ini-replay program over the
// same scenarios and feed ReplayScenario short inline scripts, both valid and malformed. Each
// replay works in its own TempDir, so no INI file is carried from one to the next.
struct ExpectedDifference {
    const char* file;     // scenario file name without .scn; "*" for every file
    // Compared with the text after "== " in the golden output. It stays empty until the first such
    // line, which is how "" selects the header.
    const char* caseName; // "" for the header line
    // Must equal the whole printed line, escapes included. The table uses raw strings, so \r\n in
    // an entry is the four characters the replay prints and not a line break.
    const char* ourLine;  // the line we print instead of the recorded one
    const char* why;
};

// clang-format off
const ExpectedDifference kExpectedDifferences[] = {
    {"*", "", "# acp 65001",
     "we read names as UTF-8 bytes (ASCII letters without case), not in code page 1252"},

    // 02_names
    {"02_names", "blanks_around_names_and_values",
     R"(dump => 56 bytes "[ Spaced Sec ]\r\n  key one  =  value  \r\n\tk2\t=\tv2\t\r\nk3=x\r\n")",
     "a write changes only the lines it must; Wine rewrites the whole file"},
    {"02_names", "key_with_blanks_written",
     R"(dump => 27 bytes "[s]\nmy key=v\npadded key=v2\n")",
     "a new file gets LF line ends; blanks around the key argument are not written"},
    {"02_names", "value_with_equals",
     R"(dump => 30 bytes "[s]\r\nk=a=b\r\nk2 = = x\r\nk3=x=y\r\n")",
     "the untouched line \"k2 = = x\" keeps its bytes"},
    {"02_names", "write_value_with_blanks",
     R"(dump => 19 bytes "[s]\nk=\"  padded  \"\n")",
     "lossless write: blanks at the ends are kept inside quotes (and LF in a new file)"},
    {"02_names", "write_value_with_blanks",
     R"(read "s" "k" "dflt" 64 => 10 "  padded  ")",
     "lossless write: the value reads back as written"},
    {"02_names", "write_value_with_blanks",
     R"(dump => 27 bytes "[s]\nk=\"  padded  \"\nt=\"\tx\t\"\n")",
     "lossless write: tabs at the ends are kept inside quotes"},
    {"02_names", "write_value_with_blanks",
     R"(read "s" "q" "dflt" 64 => 12 "\"  padded  \"")",
     "lossless write: a value in quotes is written in one more pair and reads back with its quotes"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(write "s" "[t]" "v1" => 0)",
     "a key that starts with [ would read as a section header: refused"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(write "s" "a=b" "v3" => 0)",
     "a key with = would read as another key: refused"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(write "s" "nl" "x\r\ny=z" => 0)",
     "a value with CR or LF would split its line: refused"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(dump => 27 bytes "[s]\n;c=v2\nv=;not a comment\n")",
     "only the writes that were not refused are in the file, with LF line ends"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(read "s" "a" "dflt" 64 => 4 "dflt")",
     "key \"a=b\" was refused, so no key \"a\" came into being"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(read "s" "nl" "dflt" 64 => 4 "dflt")",
     "the value with a line break was refused"},
    {"02_names", "names_and_values_that_look_like_syntax",
     R"(read "s" "y" "dflt" 64 => 4 "dflt")",
     "the value with a line break was refused, so no key \"y\" came into being"},

    // 03_quotes
    {"03_quotes", "write_quoted_value",
     R"(dump => 17 bytes "[s]\nk=\"\"quoted\"\"\n")",
     "lossless write: a value in quotes is written in one more pair (and LF in a new file)"},
    {"03_quotes", "write_quoted_value",
     R"(read "s" "k" "dflt" 64 => 8 "\"quoted\"")",
     "lossless write: the value reads back with its quotes"},

    // 06_int
    {"06_int", "int_table", R"(int "n" "e" 99 => 0)", "no 0x prefix: 0x10 reads as 0"},
    {"06_int", "int_table", R"(int "n" "g" 99 => 2147483647)", "2147483648 saturates at the largest int"},
    {"06_int", "int_table", R"(int "n" "h" 99 => 2147483647)", "4294967296 saturates instead of wrapping to 0"},
    {"06_int", "int_table", R"(int "n" "i" 99 => 2147483647)", "4294967297 saturates instead of wrapping to 1"},
    {"06_int", "int_table", R"(int "n" "j" 99 => 2147483648)",
     "-2147483649 saturates at the smallest int (printed unsigned) instead of wrapping"},
    {"06_int", "int_table", R"(int "n" "o" 99 => 0)", "no 0b prefix: 0b101 reads as 0"},
    {"06_int", "int_table", R"(int "n" "p" 99 => 0)", "no 0o prefix: 0o17 reads as 0"},
    {"06_int", "int_table", R"(int "n" "w" 99 => 7)", "no length limit: 33 digits with leading zeros read as 7"},
    {"06_int", "int_table", R"(int "n" "x" 99 => 2147483647)", "a 29-digit number saturates instead of wrapping"},
};
// clang-format on

std::vector<std::string> SplitLines(const std::string& text) {
    // The LF is dropped and a CR would stay in the line. Text with or without a final LF gives the
    // same lines, and empty text gives none.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::string ReadText(const fs::path& path) {
    // Binary mode keeps the bytes as they are, so a stray CR in a golden file shows up as a
    // mismatch.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit of the output stream here, but str() still returns the empty
    // string.
    text << in.rdbuf();
    return text.str();
}

fs::path VectorsDir() {
    // SORAKIN_TEST_DATA has to come from the build as a string naming the data folder.
    return fs::path(SORAKIN_TEST_DATA) / "ini-vectors";
}

std::vector<fs::path> ScenarioFiles() {
    std::vector<fs::path> files;
    // This form of the iterator throws when the folder is missing, so a wrong data path fails the
    // test and does not pass as an empty list.
    for (const auto& entry : fs::directory_iterator(VectorsDir() / "scenarios")) {
        if (entry.path().extension() == ".scn") {
            files.push_back(entry.path());
        }
    }
    // The iterator gives entries in no set order; sorting keeps the order of runs and of failure
    // messages stable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Replay(const fs::path& scenarioFile) {
    // A fresh folder per call: a scenario that dumps before it writes must not find the file of an
    // earlier replay.
    TempDir work;
    std::ifstream scenario(scenarioFile, std::ios::binary);
    ReplayOutcome outcome = ReplayScenario(scenario, work.Path());
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failure
    // the output so far is still returned, and the caller's comparison shows where it stopped.
    EXPECT_TRUE(outcome.ok) << outcome.error;
    return outcome.output;
}

TEST(IniVectorsTest, EveryLineMatchesTheRecordingExceptTheListedDifferences) {
    std::vector<fs::path> files = ScenarioFiles();
    // Without this an empty scenario folder would skip the whole comparison.
    ASSERT_FALSE(files.empty());
    // One counter per table entry, added up over all files and checked after the loop.
    std::vector<int> used(std::size(kExpectedDifferences), 0);

    for (const fs::path& scenarioFile : files) {
        std::string name = scenarioFile.stem().string();
        SCOPED_TRACE(name);
        fs::path goldenFile = VectorsDir() / "golden" / (name + ".out");
        ASSERT_TRUE(fs::exists(goldenFile));
        std::vector<std::string> golden = SplitLines(ReadText(goldenFile));
        std::vector<std::string> ours = SplitLines(Replay(scenarioFile));
        // The loop below reads both lists with one index, so the lengths must agree first. Like
        // the other ASSERTs here it ends the whole test, and later scenario files are then not
        // compared.
        ASSERT_EQ(ours.size(), golden.size());

        std::string caseName;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            // The case name is taken from the golden side, so a wrong case line in our output
            // cannot shift which entries apply. For example "== int_table" gives "int_table". The
            // blank line printed before a case still counts to the case before it.
            if (golden[i].rfind("== ", 0) == 0) {
                caseName = golden[i].substr(3);
            }
            const ExpectedDifference* listed = nullptr;
            for (std::size_t k = 0; k < std::size(kExpectedDifferences); ++k) {
                const ExpectedDifference& d = kExpectedDifferences[k];
                // The std::string around "*" makes this a comparison of text; two const char
                // pointers would be compared by address. Our own line is part of the match, so an
                // entry excuses one exact output and not whatever stands at that place.
                if ((d.file == std::string("*") || d.file == name) && d.caseName == caseName && d.ourLine == ours[i]) {
                    listed = &d;
                    ++used[k];
                }
            }
            if (listed != nullptr) {
                // An entry whose line equals the recording is out of date and must leave the
                // table.
                EXPECT_NE(ours[i], golden[i]) << "listed as a difference but matches: " << ours[i];
            } else {
                EXPECT_EQ(ours[i], golden[i]) << "in case " << caseName;
            }
        }
    }
    for (std::size_t k = 0; k < std::size(kExpectedDifferences); ++k) {
        const ExpectedDifference& d = kExpectedDifferences[k];
        // A "*" entry is due once per scenario file, any other entry exactly once. With 6 files,
        // "# acp 65001" must be counted 6 times. A count of 0 means that our output changed or the
        // entry names the wrong case; a count of 2 means that the line is printed twice in its
        // case.
        std::size_t expectedUses = d.file == std::string("*") ? files.size() : 1;
        EXPECT_EQ(static_cast<std::size_t>(used[k]), expectedUses) << "difference not seen as listed: " << d.ourLine;
    }
}

// Compares the program with the in-process replay and not with the golden files, so the listed
// differences play no part here.
TEST(IniVectorsTest, ReplayToolPrintsWhatTheReplayGives) {
    std::string tool = std::string(SORAKIN_BIN_DIR) + "/ini-replay";
    ASSERT_TRUE(fs::exists(tool));
    for (const fs::path& scenarioFile : ScenarioFiles()) {
        SCOPED_TRACE(scenarioFile.string());
        // The single quotes keep paths with blanks together when the shell splits the command.
        std::string command = "'" + tool + "' '" + scenarioFile.string() + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string printed;
        char buffer[4096];
        std::size_t got;
        // Reads to the end of the output before pclose, so the tool is not cut off while it still
        // prints. Appending by count also keeps NUL bytes.
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            printed.append(buffer, got);
        }
        // The status from pclose is 0 only if the tool ran and exited with 0.
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(printed, Replay(scenarioFile));
    }
}

TEST(IniVectorsTest, ReplayRunsTheScenarioLanguage) {
    // The parts of the language the recorded vectors do not use.
    TempDir work;
    // Two layers of escapes: C++ turns \\x41 into \x41, and the scenario reader turns that into
    // the letter A. The set line comes to 33 bytes: 7 for the header and "k=", 20 for the repeated
    // a, and 6 for A, NUL, tab, backslash, quote and LF.
    std::istringstream scenario("# comment\n"
                                "case lang\n"
                                "dump\n"
                                "set \"[s]\\r\\nk=\"+\"a\"*20+\"\\x41\\0\\t\\\\\\\"\\n\"\n"
                                "read \"s\" \"k\" NULL 8\n"
                                "read \"s\" \"gone\" NULL 8\n"
                                "read \"s\\0ignored\" \"k\\0\" \"d\" 1\n"
                                "read NULL \"k\" \"d\" 8\n"
                                "int \"s\" \"gone\" -5\n"
                                "write \"s\" \"k\" NULL\n"
                                "dump\n"
                                "delete\n"
                                "delete\n"
                                "dump\n");
    ReplayOutcome outcome = ReplayScenario(scenario, work.Path());
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The value is 25 bytes, the 33 less the first 7 and the LF, and it prints whole even for
    // sizes 8 and 1. A name ends at its NUL, so "s\0ignored" finds s. The int default -5 prints
    // unsigned as 4294967291, which is 2^32 - 5. Writing NULL removes the key and leaves the 5
    // bytes of the header.
    EXPECT_EQ(outcome.output, "# acp 65001\n"
                              "\n== lang\n"
                              "dump => <no file>\n"
                              "set \"[s]\\r\\nk=\"+\"a\"*20+\"\\x41\\0\\t\\\\\\\"\\n\" => 33 bytes\n"
                              "read \"s\" \"k\" NULL 8 => 25 \"a\"*20+\"A\\0\\t\\\\\\\"\"\n"
                              "read \"s\" \"gone\" NULL 8 => 0 \"\"\n"
                              "read \"s\\0ignored\" \"k\\0\" \"d\" 1 => 25 \"a\"*20+\"A\\0\\t\\\\\\\"\"\n"
                              "read NULL \"k\" \"d\" 8 => <no equivalent>\n"
                              "int \"s\" \"gone\" -5 => 4294967291\n"
                              "write \"s\" \"k\" NULL => 1\n"
                              "dump => 5 bytes \"[s]\\r\\n\"\n"
                              "delete => 1\n"
                              "delete => 0\n"
                              "dump => <no file>\n");
}

TEST(IniVectorsTest, ReplayRejectsMalformedLines) {
    // In order: a string without its closing quote, an unknown escape, a read with too few
    // arguments, a command before any case line, an unknown command, and two strings with no +
    // between them.
    const char* const kBad[] = {
        "case c\nset \"unterminated\n", "case c\nset \"\\q\"\n", "case c\nread \"s\" \"k\"\n",
        "write \"s\" \"k\" \"v\"\n",    "case c\nfrobnicate\n",  "case c\nset \"a\"\"b\"\n",
    };
    for (const char* text : kBad) {
        SCOPED_TRACE(text);
        TempDir work;
        std::istringstream scenario(text);
        // Only the ok flag is checked, so the wording of the error messages is free to change.
        EXPECT_FALSE(ReplayScenario(scenario, work.Path()).ok);
    }
}

} // namespace
} // namespace sorakin::test
