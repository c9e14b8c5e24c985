// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CBaseDebug.h"

#include "support/FakeUserInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace sorakin {
namespace {

using test::RecordingPage;
using Lines = std::vector<std::string>;

// Tests write pieces with << and close the line with a constant line end or EndLine, then compare
// what reached page.lines; AddLine hands over a whole line at once. The page is declared before
// the stream because the stream is built with its address, and so it also outlives the stream.
class CBaseDebugTest : public ::testing::Test {
protected:
    RecordingPage page;
    messages::CBaseDebug stream{&page};
};

TEST_F(CBaseDebugTest, AConstantLineEndEndsTheLineAndIsNotPartOfIt) {
    const std::string path = "/music/曲.mp3";
    stream << "[復元]" << path << "\n";
    stream << "second"
           << "\r\n";
    EXPECT_EQ(page.lines, (Lines{"[復元]/music/曲.mp3", "second"}));
}

TEST_F(CBaseDebugTest, ALineEndHeldInAVariableIsText) {
    const std::string asString = "\n";
    const char* asPointer = "\n";
    // Left non-const on purpose: a string literal is an array of const char, and this array must
    // not be taken for one.
    char asArray[] = "\n";
    const std::string_view asView = "\r\n";
    stream << "a" << asString << "b" << asPointer << "c" << asArray << "d" << asView << "e";
    // Still empty here, so none of the four variables closed the line.
    EXPECT_TRUE(page.lines.empty());
    stream.EndLine();
    EXPECT_EQ(page.lines, (Lines{"a\nb\nc\nd\r\ne"}));
}

// A constant ends the line only if it is exactly a line end. "x\n", "\ny", "\n\n" and a lone "\r"
// stay in the text, and the empty constant adds nothing.
TEST_F(CBaseDebugTest, OtherConstantTextsAreAppendedUnchanged) {
    stream << "x\n"
           << ""
           << "\ny"
           << "\n\n"
           << "\r";
    stream.EndLine();
    EXPECT_EQ(page.lines, (Lines{"x\n\ny\n\n\r"}));
}

// The null char pointer adds no text: "1.5 " is followed directly by "end".
TEST_F(CBaseDebugTest, ValuesAreWrittenInTheirTextForm) {
    stream << 12 << ' ' << -7L << ' ' << 3000000000UL << ' ' << 5u << ' ' << -9LL << ' ' << 1.5 << ' '
           << static_cast<const char*>(nullptr) << "end";
    stream.EndLine();
    EXPECT_EQ(page.lines, (Lines{"12 -7 3000000000 5 -9 1.5 end"}));
}

TEST_F(CBaseDebugTest, EndLineWithNothingWrittenIsAnEmptyLine) {
    stream.EndLine();
    stream << "[変換]";
    stream.EndLine();
    EXPECT_EQ(page.lines, (Lines{"", "[変換]"}));
}

TEST_F(CBaseDebugTest, PiecesWithoutEndLineBeginTheNextLine) {
    stream << "first ";
    stream << "part";
    stream.EndLine();
    EXPECT_EQ(page.lines, (Lines{"first part"}));
}

TEST_F(CBaseDebugTest, AHiddenPageDropsTheLineAndTheBufferIsEmptiedAnyway) {
    page.visible = false;
    stream << "lost";
    // EndLine must empty the buffer even though nobody sees the line, or the next one would read
    // "lostshown".
    stream.EndLine();
    EXPECT_EQ(stream.AddLine("also lost"), 0);
    page.visible = true;
    stream << "shown";
    stream.EndLine();
    EXPECT_EQ(stream.AddLine("added"), 1);
    EXPECT_EQ(page.lines, (Lines{"shown", "added"}));
}

TEST(CBaseDebugWithoutPage, DropsEveryLine) {
    messages::CBaseDebug stream;
    stream << "nowhere";
    stream.EndLine();
    EXPECT_EQ(stream.AddLine("nowhere"), 0);
    RecordingPage page;
    stream.SetPage(&page);
    stream << "here"
           << "\n";
    EXPECT_EQ(page.lines, (Lines{"here"}));
}

TEST_F(CBaseDebugTest, KeptLinesAppearInOrderWhenThePageIsShown) {
    stream.SetKeepHiddenLines(true);
    page.visible = false;
    stream << "[◆エラー]one"
           << "\n";
    EXPECT_EQ(stream.AddLine("[◆エラー]two"), 0);
    // A flush on a hidden page returns 0 and must not discard what is kept: both lines still
    // appear below.
    EXPECT_EQ(stream.FlushKeptLines(), 0u) << "still hidden: nothing to show them on";
    page.visible = true;
    // Ending a new line first brings out the kept ones, which holds the order and leaves the later
    // flush nothing to do.
    stream << "after"
           << "\n";
    EXPECT_EQ(page.lines, (Lines{"[◆エラー]one", "[◆エラー]two", "after"}));
    EXPECT_EQ(stream.FlushKeptLines(), 0u);
}

TEST_F(CBaseDebugTest, FlushShowsKeptLinesAndKeepModeOffDropsAgain) {
    stream.SetKeepHiddenLines(true);
    page.visible = false;
    stream << "kept"
           << "\n";
    // Turning the mode off affects later lines only; "kept" stays stored until the flush.
    stream.SetKeepHiddenLines(false);
    stream << "dropped"
           << "\n";
    page.visible = true;
    EXPECT_EQ(stream.FlushKeptLines(), 1u);
    EXPECT_EQ(page.lines, (Lines{"kept"}));
}

} // namespace
} // namespace sorakin
