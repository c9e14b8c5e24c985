// SPDX-License-Identifier: GPL-2.0-or-later
// Questions asked on a terminal: the child gets a pseudo terminal of its own.

#include <filesystem>

#include <gtest/gtest.h>

#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes after the whole match, so overlapping matches are not counted; part must
    // not be empty, or the position would never move on.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

struct TypedCase {
    const char* name;
    bool stdinOnTerminal;
    std::string stdinFile; // what a pipe would bring; never taken as an answer
    std::string typed;
    int exitCode;
    bool converted;
};

// GoogleTest finds this overload by argument lookup, so a failing case prints its name instead of
// its raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class ConversionQuestion : public testing::TestWithParam<TypedCase> {};

TEST_P(ConversionQuestion, IsAnsweredOnTheTerminal) {
    const TypedCase& c = GetParam();
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    CliLaunch launch = fx.Launch();
    launch.input = c.stdinFile;
    const CliRun run = RunCliOnTerminal({"--start-folder=" + fx.StartFolder(), "convert", "漢字.txt"}, c.typed,
                                        c.stdinOnTerminal, launch);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_TRUE(Contains(run.out, "ファイルを変換しますか？")) << run.out;
    EXPECT_TRUE(Contains(run.out, "[y/N] ")) << run.out;
    // Exactly one of the two names may exist: yes must rename rather than copy, and no must leave
    // the file as it was.
    EXPECT_EQ(fs::exists(fx.WorkPath("kanji.txt")), c.converted);
    EXPECT_EQ(fs::exists(fx.WorkPath("漢字.txt")), !c.converted);
}

// A refusal ends with status 1. In the last two cases the file and the terminal hold opposite
// answers, so reading the wrong one would flip both the status and the name.
INSTANTIATE_TEST_SUITE_P(Cases, ConversionQuestion,
                         testing::Values(TypedCase{"Yes", true, "", "y\n", 0, true},
                                         TypedCase{"No", true, "", "n\n", 1, false},
                                         TypedCase{"EnterMeansNo", true, "", "\n", 1, false},
                                         // Standard input is a file: the controlling terminal is asked.
                                         TypedCase{"TtyWhenStdinIsAFile", false, "n\n", "y\n", 0, true},
                                         TypedCase{"TtyNo", false, "y\n", "n\n", 1, false}),
                         [](const testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.name); });

TEST(FailureQuestion, AsksUntilALetterIsGiven) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    // The name itself fits the usual limit of 255 bytes: 80 characters of 3 bytes plus ".txt" are
    // 244. Each one converts to "(question)", so the new name would need 804 and the rename fails.
    std::string longName;
    for (int i = 0; i < 80; ++i) {
        longName += "？";
    }
    longName += ".txt";
    fx.MakeFile(longName, "b");
    fx.MakeFile("東京.txt", "c");
    // The "y" starts the job, "x" is no answer and brings the failure prompt a second time, and
    // "i" skips the long name. The last file proves that the job then goes on.
    const CliRun run =
        RunCliOnTerminal({"--start-folder=" + fx.StartFolder(), "convert", "漢字.txt", longName, "東京.txt"},
                         "y\nx\ni\n", true, fx.Launch());
    EXPECT_EQ(run.exitCode, 1) << run.out; // an item was ignored
    EXPECT_EQ(CountOf(run.out, "[a]bort, [r]etry, [i]gnore? "), 2u) << run.out;
    EXPECT_TRUE(fs::exists(fx.WorkPath("kanji.txt")));
    EXPECT_TRUE(fs::exists(fx.WorkPath(longName)));
    EXPECT_TRUE(fs::exists(fx.WorkPath("toukyou.txt")));
}

} // namespace
} // namespace sorakin::test
