// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CMessagePage.h"

#include "messages/CBaseDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace sorakin {
namespace {

// The page joins its lines into one text and reports its size and line count; some tests call Add
// directly, others go through a CBaseDebug stream that writes to the page. The separator belongs
// between lines, so two lines give one CR LF and a count of 2.
TEST(CMessagePageTest, JoinsLinesWithCrLfAndNoneAfterTheLast) {
    messages::CMessagePage page;
    EXPECT_TRUE(page.Add("[変換]/a"));
    EXPECT_TRUE(page.Add("\t名前：a -> b"));
    EXPECT_EQ(page.Text(), "[変換]/a\r\n\t名前：a -> b");
    EXPECT_EQ(page.LineCount(), 2u);
}

TEST(CMessagePageTest, AnEmptyLineOnAnEmptyPageLeavesItEmpty) {
    messages::CMessagePage page;
    // False tells that the line was not taken. Once "first" is there, an empty line counts like
    // any other and shows as two separators in a row.
    EXPECT_FALSE(page.Add(""));
    EXPECT_EQ(page.Text(), "");
    EXPECT_EQ(page.LineCount(), 0u);
    EXPECT_TRUE(page.Add("first"));
    EXPECT_TRUE(page.Add(""));
    EXPECT_TRUE(page.Add("third"));
    EXPECT_EQ(page.Text(), "first\r\n\r\nthird");
    EXPECT_EQ(page.LineCount(), 3u);
}

TEST(CMessagePageTest, TheStreamSeparatorLineFollowsThePageRule) {
    messages::CMessagePage page;
    messages::CBaseDebug stream(&page);
    // EndLine with nothing written sends an empty line. A caller can therefore put one before
    // every block: the page drops it at the top and shows a blank line between later blocks.
    stream.EndLine();
    EXPECT_EQ(page.Text(), "");
    stream << "[変換]"
           << "/x"
           << "\n";
    stream.EndLine();
    stream << "[変換]"
           << "/y"
           << "\n";
    EXPECT_EQ(page.Text(), "[変換]/x\r\n\r\n[変換]/y");
}

// The stream has not been told to keep hidden lines, so the line is gone for good and does not
// return when the page is shown.
TEST(CMessagePageTest, AHiddenPageTakesNoLinesFromTheStream) {
    messages::CMessagePage page;
    messages::CBaseDebug stream(&page);
    stream << "before"
           << "\n";
    page.SetVisible(false);
    stream << "during a hidden job"
           << "\n";
    page.SetVisible(true);
    EXPECT_EQ(page.Text(), "before");
}

TEST(CMessagePageTest, KeepsEveryLineOfALongRun) {
    // Several megabytes of lines of different lengths, with a line longer than
    // any block among them: every byte in order, wherever the text was cut.
    messages::CMessagePage page;
    std::string expected;
    const std::size_t count = 200000;
    for (std::size_t i = 0; i < count; ++i) {
        // i % 7 adds 0 to 6 exclamation marks, so line ends fall at shifting offsets.
        std::string line = "\t名前：" + std::to_string(i) + " さくら.mp3 -> sakura" + std::string(i % 7, '!');
        if (i == count / 2) {
            line.append(3 * 1024 * 1024, 'x');
        }
        EXPECT_TRUE(page.Add(line));
        expected += (i == 0 ? "" : "\r\n") + line;
    }
    EXPECT_EQ(page.LineCount(), count);
    EXPECT_EQ(page.TextSize(), expected.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both texts of several
    // megabytes.
    EXPECT_TRUE(page.Text() == expected);
    page.Clear();
    // After Clear the page behaves like a new one: it refuses an empty first line and puts no
    // separator before "after".
    EXPECT_FALSE(page.Add(""));
    EXPECT_TRUE(page.Add("after"));
    EXPECT_EQ(page.Text(), "after");
}

TEST(CMessagePageTest, LinesFromSeveralThreadsAreAllKept) {
    messages::CMessagePage page;
    messages::CBaseDebug stream(&page);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The stream is shared by reference, while t is copied because the loop changes it. The
        // order between threads is not fixed, so only the count is checked: 4 threads of 1000
        // lines.
        threads.emplace_back([&stream, t] {
            for (int i = 0; i < 1000; ++i) {
                stream.AddLine("thread " + std::to_string(t));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(page.LineCount(), 4000u);
}

// The page text the newest lines make, joined as the page joins them.
std::string Joined(const std::vector<std::string>& lines, std::size_t from) {
    std::string text;
    // The separator goes before each line but the first one taken, even if that line is empty.
    for (std::size_t i = from; i < lines.size(); ++i) {
        text += (i == from ? "" : "\r\n") + lines[i];
    }
    return text;
}

TEST(CMessagePageTest, ALimitKeepsTheNewestLinesAcrossBlocks) {
    struct Case {
        const char* name;
        std::size_t limit;
        std::size_t lines;
        std::size_t length; // of each line; every seventh line is empty
    };
    // Short lines stay in one block; long ones fill several blocks, so that
    // the oldest lines go with their blocks and the separators that open them.
    const Case cases[] = {
        {"one line kept", 1, 5, 3},
        {"short lines", 4, 20, 5},
        {"lines across blocks", 10, 300, 1000},
        {"a limit above the count", 50, 20, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages::CMessagePage page;
        page.SetLineLimit(c.limit);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < c.lines; ++i) {
            std::string line = i % 7 == 6 ? std::string() : std::to_string(i) + std::string(c.length, 'x');
            lines.push_back(line);
            ASSERT_TRUE(page.Add(line));
        }
        const std::size_t kept = std::min(c.limit, c.lines);
        const std::string expected = Joined(lines, c.lines - kept);
        EXPECT_EQ(page.Text(), expected);
        EXPECT_EQ(page.TextSize(), expected.size());
        EXPECT_EQ(page.LineCount(), kept);
    }
}

TEST(CMessagePageTest, ALimitedPageStillRefusesAnEmptyFirstLineOnly) {
    messages::CMessagePage page;
    page.SetLineLimit(1);
    EXPECT_FALSE(page.Add(""));
    EXPECT_TRUE(page.Add("a"));
    EXPECT_TRUE(page.Add(""));
    // The empty line pushed "a" out, so the text is empty although the page holds one line. An
    // empty Text() is therefore no proof of an empty page; LineCount tells them apart.
    EXPECT_EQ(page.Text(), "");
    EXPECT_EQ(page.LineCount(), 1u);
    // The page holds one empty line: the next line follows it after a separator.
    EXPECT_TRUE(page.Add("b"));
    EXPECT_EQ(page.Text(), "b");
    // Raising the limit keeps "b" and makes room for "c"; lines already pushed out do not come
    // back.
    page.SetLineLimit(2);
    EXPECT_TRUE(page.Add("c"));
    EXPECT_EQ(page.Text(), "b\r\nc");
}

} // namespace
} // namespace sorakin
