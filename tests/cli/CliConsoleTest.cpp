// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliConsole.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace sorakin::cli {
namespace {

// Standard output as a reader sees it: only what was flushed.
class FlushedText : public std::stringbuf {
public:
    std::string flushed;

protected:
    // std::ostream::flush() ends up here. The whole buffer is copied, not appended, so a second
    // flush does not double the text, and 0 tells the stream that the sync went well.
    int sync() override {
        flushed = str();
        return 0;
    }
};

struct Step {
    const char* what;
    std::function<void(CliConsole&)> action;
    // What a reader of standard output has seen after the step.
    const char* seen;
};

// The name does more than label the case: the test body compares it with "progress shown" to
// decide how the console is built.
struct BufferCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const BufferCase& c, std::ostream* os) {
    *os << c.name;
}

class StandardOutputBuffer : public testing::TestWithParam<BufferCase> {};

TEST_P(StandardOutputBuffer, GoesOutAtErrorsQuestionsAndTheEnd) {
    FlushedText outText;
    std::ostream out(&outText);
    std::ostringstream err;
    {
        // True for that one case alone, so renaming it in the table would silently run it without
        // progress. The std::string makes this a comparison of text, not of two pointers.
        CliConsole console(out, err, GetParam().name == std::string("progress shown"));
        for (const Step& step : GetParam().steps) {
            step.action(console);
            // Step::seen is everything flushed since the start, not what the step added. Two plain
            // lines therefore expect "" twice, and the error line after a plain one expects both
            // lines.
            EXPECT_EQ(outText.flushed, step.seen) << "after " << step.what;
        }
    }
    // The console is gone by now, so its end must have flushed. In "plain lines wait" both lines
    // arrive only here.
    EXPECT_EQ(outText.flushed, outText.str()) << "the end of the console leaves output behind";
}

const auto kLine = [](CliConsole& c) { c.Line("[変換]/a/b"); };

INSTANTIATE_TEST_SUITE_P(
    Lines, StandardOutputBuffer,
    testing::Values(
        BufferCase{"plain lines wait", {{"a line", kLine, ""}, {"a second line", kLine, ""}}},
        BufferCase{"error line",
                   {{"a line", kLine, ""},
                    {"an error line", [](CliConsole& c) { c.Line("[◆エラー]リネーム失敗 : x"); },
                     "[変換]/a/b\n[◆エラー]リネーム失敗 : x\n"}}},
        BufferCase{"english error line",
                   {{"an error line", [](CliConsole& c) { c.Line("[◆Error]Rename failed : x"); },
                     "[◆Error]Rename failed : x\n"}}},
        BufferCase{"mark inside a line is no error",
                   {{"a name with the mark", [](CliConsole& c) { c.Line("\t名前：[◆].txt -> x.txt"); }, ""}}},
        BufferCase{"note", {{"a line", kLine, ""}, {"a note", [](CliConsole& c) { c.Note("n"); }, "[変換]/a/b\n"}}},
        BufferCase{"question",
                   {{"a line", kLine, ""}, {"a question", [](CliConsole& c) { c.ClearProgress(); }, "[変換]/a/b\n"}}},
        BufferCase{"progress shown",
                   {{"a line", kLine, ""},
                    {"progress", [](CliConsole& c) { c.Progress("処理中( 1 / 2 )..."); }, "[変換]/a/b\n"}}}),
    [](const testing::TestParamInfo<BufferCase>& tested) {
        // gtest takes only letters, digits and underscores in a parameter name: "error line"
        // becomes "error_line".
        std::string name = tested.param.name;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

} // namespace
} // namespace sorakin::cli
