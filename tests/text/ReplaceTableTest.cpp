// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/CReplaceTable.h"

#include "platform/Cp932.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorakin {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Tests the replacement tables: ReplaceAll on plain strings, then reading a table file, applying
// its pairs, creating a missing file from a default text, and the ways this can fail. PairsOf
// joins Keys() and Values() by index, so a whole table can be compared at once; it needs both
// lists to have the same length. Tests of file contents go through LoadText, while those about
// creating or failing call Load themselves, because there the state of the folder beforehand is
// what counts. The outcome is read from IsLoaded, Keys and CreateError.
Pairs PairsOf(const text::CReplaceTable& table) {
    Pairs pairs;
    for (std::size_t i = 0; i < table.Keys().size(); ++i) {
        pairs.emplace_back(table.Keys()[i], table.Values()[i]);
    }
    return pairs;
}

// In the first case both "a" of "aXa" become "aa", giving "aaXaa"; searching the inserted text
// again would find "a" without end. In the second, the match at the start of "aaa" becomes "b" and
// the search goes on behind it, where a single "a" is left, so the result is "ba".
TEST(ReplaceAllTest, ReplacesLeftToRightWithoutRescanningInsertedText) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"aXa", "a", "aa", "aaXaa"}, // a value holding its key does not loop
        {"aaa", "aa", "b", "ba"},    // no overlap
        {"abcabc", "bc", "", "aa"},  // removal
        {"", "x", "y", ""},          // nothing to find
        {"a/b/c", "/", "(slash)", "a(slash)b(slash)c"},
        {"xyz", "xyz", "xyz", "xyz"},
        {"曲名＝歌", "＝", "=", "曲名=歌"},
        {"same", "", "never", "same"}, // an empty key is never searched for
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        text::ReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.search;
    }
}

class ReplaceTableTest : public ::testing::Test {
protected:
    // Each call writes the same file anew, so a test can load several contents in turn. The table
    // is returned by value and belongs to the caller.
    text::CReplaceTable LoadText(const std::string& bytes) {
        folder.WriteFile("ConvBefore.txt", bytes);
        text::CReplaceTable table;
        table.Load(folder.Path(), "ConvBefore.txt", "");
        return table;
    }

    test::TempDir folder;
};

// The split comes before %Equal% is decoded. "x%Equal%y=1%Equal%2" is cut at its only real "=",
// and then both halves are decoded to "x=y" and "1=2". Decoding first would give "x=y=1=2" and the
// key "x".
TEST_F(ReplaceTableTest, ReadsPairsAsWrittenInTheFile) {
    struct Case {
        std::string file;
        Pairs pairs;
    };
    // In the last case the literal is broken after the byte-order mark because a hex escape takes
    // in every hex digit that follows, and the "a" of "a=b" is one.
    const std::vector<Case> cases = {
        {"a=b=c", {{"a", "b=c"}}},     // the first "=" splits
        {"%Equal%=eq", {{"=", "eq"}}}, // a key that is "="
        {"x%Equal%y=1%Equal%2", {{"x=y", "1=2"}}},
        {"=x\nx=\n\n=\n", {}},                                       // empty key or value, blank lines
        {"abc", {{"abc", "abc"}}},                                   // no "=": changes nothing
        {" a = b ", {{" a ", " b "}}},                               // nothing is trimmed
        {"k=1\nk=2", {{"k", "1"}, {"k", "2"}}},                      // duplicate keys stay
        {"a=1\r\nb=2\r\nc=3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}}, // CR LF, last line without end
        {"a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}},
        {"a=x\ry\r\n", {{"a", "x\ry"}}}, // a lone CR is part of the value
        {"株式会社=KK", {{"株式会社", "KK"}}},
        {"\xEF\xBB\xBF"
         "a=b",
         {{"a", "b"}}}, // a byte-order mark is not part of the first key
    };
    for (const Case& c : cases) {
        const text::CReplaceTable table = LoadText(c.file);
        // This holds even for the case whose lines give no pairs at all, so IsLoaded does not mean
        // that there is something to replace. A file of zero bytes, tested further down, does
        // count as not loaded.
        EXPECT_TRUE(table.IsLoaded());
        EXPECT_EQ(PairsOf(table), c.pairs) << c.file;
    }
}

TEST_F(ReplaceTableTest, ReadsAFileSavedInCp932) {
    // Only the ASCII "=" separates key and value; the full-width one in the second line is an
    // ordinary key.
    const std::string cp932 = *platform::Utf8ToCp932("株式会社=KK\r\n＝=eq\r\n");
    const text::CReplaceTable table = LoadText(cp932);
    EXPECT_EQ(PairsOf(table), (Pairs{{"株式会社", "KK"}, {"＝", "eq"}}));
}

// With "a=b" first, "a" becomes "b" and then "c". With "b=c" first there is no "b" to find yet, so
// only the second pair acts and the result stays "b".
TEST_F(ReplaceTableTest, AppliesPairsInFileOrderEachOnTheEarlierResult) {
    std::string forward = "a";
    LoadText("a=b\nb=c").Apply(forward);
    EXPECT_EQ(forward, "c");
    std::string backward = "a";
    LoadText("b=c\na=b").Apply(backward);
    EXPECT_EQ(backward, "b");
    std::string equal = "x=y";
    LoadText("%Equal%=eq").Apply(equal);
    EXPECT_EQ(equal, "xeqy");
}

TEST_F(ReplaceTableTest, CreatesTheFileNameTableWithItsNineLines) {
    text::CReplaceTable table;
    table.Load(folder.Path(), "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
    EXPECT_EQ(folder.ReadFile("ConvFilename.txt"), "\\=(yen)\n"
                                                   "/=(slash)\n"
                                                   ":=(colon)\n"
                                                   "*=(asterisk)\n"
                                                   "?=(question)\n"
                                                   "\"=(double quotation)\n"
                                                   "<=(left angle bracket)\n"
                                                   ">=(right angle bracket)\n"
                                                   "|=(pipeline)\n");
    ASSERT_TRUE(table.IsLoaded());
    EXPECT_EQ(table.Keys().size(), 9u);
    // Each of the nine keys occurs here, the quotation mark twice. None of the replacement texts
    // contains a key, so no later pair changes what an earlier one inserted.
    std::string name = "a/b:c?\"d\"<e>|f*\\";
    table.Apply(name);
    EXPECT_EQ(name, "a(slash)b(colon)c(question)(double quotation)d(double quotation)(left angle bracket)e(right "
                    "angle bracket)(pipeline)f(asterisk)(yen)");
}

TEST_F(ReplaceTableTest, CreatesAnEmptyBeforeTableThatChangesNothing) {
    text::CReplaceTable table;
    // The trailing slash is on purpose: the other tests pass the folder without one, and both
    // forms must reach the same file.
    table.Load(folder.Path() + "/", "ConvBefore.txt", "");
    ASSERT_TRUE(folder.Exists("ConvBefore.txt"));
    EXPECT_EQ(folder.ReadFile("ConvBefore.txt"), "");
    EXPECT_FALSE(table.IsLoaded());
    std::string text = "unchanged";
    table.Apply(text);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(ReplaceTableTest, NeverOverwritesAnExistingFile) {
    folder.WriteFile("ConvFilename.txt", "/=_\n");
    text::CReplaceTable table;
    // The default text is passed although the file exists; its "/=(slash)" would show in the pairs
    // if it were used.
    table.Load(folder.Path(), "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
    EXPECT_EQ(folder.ReadFile("ConvFilename.txt"), "/=_\n");
    EXPECT_EQ(PairsOf(table), (Pairs{{"/", "_"}}));
}

TEST_F(ReplaceTableTest, AFileThatCannotBeReadLeavesTheTableEmpty) {
    // A folder where the file should be: it exists, cannot be read, and is left alone.
    std::filesystem::create_directory(folder / "ConvFilename.txt");
    text::CReplaceTable table;
    table.Load(folder.Path(), "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
    // The default pairs are not used in memory as a substitute either, although they were passed
    // to Load.
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_TRUE(table.Keys().empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ConvFilename.txt"));
}

TEST_F(ReplaceTableTest, AFileThatCannotBeCreatedLeavesTheTableEmpty) {
    text::CReplaceTable table;
    table.Load(folder / "missing-folder", "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_TRUE(table.Keys().empty());
    // The error number of the failed creation is kept for the caller. Load does not make the
    // missing folder itself, which the next check confirms.
    EXPECT_EQ(table.CreateError(), ENOENT);
    EXPECT_FALSE(folder.Exists("missing-folder"));
    // Found on the next load, the error is forgotten.
    folder.WriteFile("ConvFilename.txt", "a=b\n");
    table.Load(folder.Path(), "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
    EXPECT_EQ(table.CreateError(), 0);
    EXPECT_TRUE(table.IsLoaded());
}

// The write of the new table fails part way (a file size limit stands in for
// a full disk): no table, not even a part of one, and nothing else is left in
// the folder.
TEST_F(ReplaceTableTest, ATableWhoseWriteFailsIsNotLeftHalfWritten) {
    constexpr rlim_t kLimit = 40; // fewer bytes than the default table's
    ASSERT_GT(std::string(text::CReplaceTable::kFilenameDefault).size(), kLimit);
    // The size limit applies to a whole process and the hard limit cannot simply be raised again,
    // so a child process takes it and the test program goes on without it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with EFBIG, which is the error under test.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(255);
        }
        text::CReplaceTable table;
        table.Load(folder.Path(), "ConvFilename.txt", text::CReplaceTable::kFilenameDefault);
        // _exit runs no destructors or exit handlers, so the child does not remove the folder that
        // the parent still has to look at. The exit status carries the result: 255 for a limit
        // that could not be set, 254 for a table that was loaded after all, otherwise the error
        // number.
        _exit(table.IsLoaded() ? 254 : table.CreateError());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), EFBIG);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(ReplaceTableTest, ATextNeitherUtf8NorCp932IsNotUsed) {
    // 0x81 starts a two-byte character in CP932, but 0x20 cannot be its second byte; in UTF-8 0x81
    // cannot begin a character and 0xFF never occurs.
    const text::CReplaceTable table = LoadText("a=\x81\x20\xff");
    EXPECT_FALSE(table.IsLoaded());
    EXPECT_TRUE(table.Keys().empty());
}

TEST_F(ReplaceTableTest, ReloadingForgetsTheEarlierPairs) {
    text::CReplaceTable table = LoadText("a=b");
    folder.WriteFile("ConvAfter.txt", "c=d");
    // The same object loads a second file, so a pair left from the first would show beside "c=d".
    table.Load(folder.Path(), "ConvAfter.txt", "");
    EXPECT_EQ(PairsOf(table), (Pairs{{"c", "d"}}));
}

} // namespace
} // namespace sorakin
