// SPDX-License-Identifier: GPL-2.0-or-later
// Writing INI files: which bytes change, what is refused, and that every value
// reads back as it was written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ini/Profile.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;
using ini::GetProfileString;
using ini::WriteProfileString;

// Pins down how WriteProfileString and WriteProfileStrings edit INI files, by running them on
// files in temporary folders and comparing the resulting bytes. The table cases start from a given
// file text, apply a list of writes in order and compare the whole file. The separate tests cover
// reading back, refused input, grouped writes, unchanged time stamps, in-place updates and errors
// from the file system. A true result means the file now says what was asked, so deleting
// something absent counts as success too.
struct Write {
    const char* section;
    const char* key;
    std::optional<std::string> value; // nullopt deletes
};

struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file
    std::vector<Write> writes;
    // nullopt demands that no file exists after the writes, which is how a case shows that
    // deleting creates nothing.
    std::optional<std::string> after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WriteCase. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileWriteRules : public ::testing::TestWithParam<WriteCase> {};

// All writes of a case go to the same file one after the other, so a later write works on what the
// earlier ones left. Each has to return true, also the deletions that find nothing.
TEST_P(ProfileWriteRules, ChangesOnlyTheBytesItMust) {
    const WriteCase& c = GetParam();
    TempDir dir;
    if (c.before) {
        dir.WriteFile("t.ini", *c.before);
    }
    for (const Write& w : c.writes) {
        // Stays nullopt for a deletion. Otherwise it views the string inside the test parameter,
        // which outlives the call, so no copy is needed.
        std::optional<std::string_view> value;
        if (w.value) {
            value = *w.value;
        }
        EXPECT_TRUE(WriteProfileString(dir / "t.ini", w.section, w.key, value)) << w.key;
    }
    // Stops the test here on a mismatch, so the file is read only when it is known to exist.
    ASSERT_EQ(dir.Exists("t.ini"), c.after.has_value());
    if (c.after) {
        EXPECT_EQ(dir.ReadFile("t.ini"), *c.after);
    }
}

// Blanks around the section name, the key and the value, together with CR LF line ends, show which
// bytes an update leaves alone. Writing -20 keeps "  Left = " but drops the blank after 10, while
// adding Top leaves the Left line untouched, that blank included.
const std::string kKept = "; kept as it is\r\n[ Main ]  \r\n  Left = 10 \r\n\r\n[info]\r\nShow=1\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, ProfileWriteRules, ::testing::Values(
    WriteCase{"NewFileHasLfLineEnds", std::nullopt, {{"main", "Left", "1"}, {"info", "Show", "0"}, {"main", "Top", "2"}},
              "[main]\nLeft=1\nTop=2\n[info]\nShow=0\n"},
    WriteCase{"UpdateKeepsTheOtherBytesAndTheKeySpelling", kKept, {{"main", "left", "-20"}},
              "; kept as it is\r\n[ Main ]  \r\n  Left = -20\r\n\r\n[info]\r\nShow=1\r\n"},
    WriteCase{"NewKeyAfterTheLastKeyOfItsSection", kKept, {{"MAIN", "Top", "5"}},
              "; kept as it is\r\n[ Main ]  \r\n  Left = 10 \r\nTop=5\r\n\r\n[info]\r\nShow=1\r\n"},
    WriteCase{"NewSectionAtTheEndWithTheFilesLineEnd", kKept, {{"data", "No1-Count", "1"}},
              kKept + "[data]\r\nNo1-Count=1\r\n"},
    WriteCase{"LastLineWithoutLineEndGetsOne", std::string("[s]\nk=v"), {{"s", "k2", "w"}}, "[s]\nk=v\nk2=w\n"},
    WriteCase{"NewSectionAfterLastLineWithoutLineEnd", std::string("[s]\r\nk=v"), {{"t", "k", "w"}},
              "[s]\r\nk=v\r\n[t]\r\nk=w\r\n"},
    WriteCase{"EmptySectionGetsItsFirstKey", std::string("[s]\n\n[t]\n"), {{"s", "k", "v"}}, "[s]\nk=v\n\n[t]\n"},
    WriteCase{"FirstDuplicateSectionIsWritten", std::string("[s]\na=1\n[S]\nb=2\n"), {{"s", "b", "3"}},
              "[s]\na=1\nb=3\n[S]\nb=2\n"},
    WriteCase{"FirstDuplicateKeyIsWritten", std::string("[s]\nk=1\nk=2\n"), {{"s", "K", "3"}}, "[s]\nk=3\nk=2\n"},
    WriteCase{"FirstDuplicateKeyIsDeleted", std::string("[s]\nk=1\nk=2\n"), {{"s", "k", std::nullopt}}, "[s]\nk=2\n"},
    WriteCase{"LineWithoutEqualsGetsAValue", std::string("[s]\n  k  \nz=1\n"), {{"s", "k", "v"}}, "[s]\n  k=v\nz=1\n"},
    WriteCase{"DeleteKeepsTheEmptySection", std::string("[s]\r\nk=v\r\n[t]\r\n"), {{"s", "k", std::nullopt}},
              "[s]\r\n[t]\r\n"},
    WriteCase{"DeleteLastLineWithoutLineEnd", std::string("[s]\nk=v"), {{"s", "k", std::nullopt}}, "[s]\n"},
    WriteCase{"DeleteMissingKeyChangesNothing", std::string("[s]\r\nk=v\r\n"), {{"s", "x", std::nullopt},
              {"x", "k", std::nullopt}}, "[s]\r\nk=v\r\n"},
    WriteCase{"DeleteInMissingFileCreatesNothing", std::nullopt, {{"s", "k", std::nullopt}}, std::nullopt},
    WriteCase{"SameValueChangesNothing", std::string("[s]\nk = \"v\"  \n"), {{"s", "k", "v"}}, "[s]\nk = \"v\"  \n"},
    WriteCase{"KeysBeforeTheFirstSection", std::string("[s]\nk=v\n"), {{"", "top", "1"}}, "top=1\n[s]\nk=v\n"},
    WriteCase{"ValuesThatNeedQuotes", std::nullopt, {{"s", "a", " x"}, {"s", "b", "x\t"}, {"s", "c", "'x'"},
              {"s", "d", "\"x\""}, {"s", "e", "\"x'"}, {"s", "f", "\""}, {"s", "g", ""}, {"s", "h", "a \"b\" c"}},
              "[s]\na=\" x\"\nb=\"x\t\"\nc=\"'x'\"\nd=\"\"x\"\"\ne=\"x'\nf=\"\ng=\nh=a \"b\" c\n"},
    WriteCase{"ByteOrderMarkStaysFirst", std::string("\xef\xbb\xbf[main]\nLeft=5\n"), {{"MAIN", "Left", "6"},
              {"", "top", "1"}}, "\xef\xbb\xbftop=1\n[main]\nLeft=6\n"},
    WriteCase{"NamesAreWrittenTrimmed", std::nullopt, {{" s ", "\tk ", "v"}}, "[s]\nk=v\n"}
), [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST(ProfileWriteTest, EveryValueReadsBackAsWritten) {
    // Values that a careless writer or parser would change: outer blanks, quotes in pairs or
    // alone, characters with a meaning in INI syntax, bytes above 0x7f, a very long value and one
    // with a NUL inside. That one needs its length of 10 given (3 + 1 + 6), as the constructor
    // would otherwise stop at the NUL.
    const std::string kValues[] = {
        "plain",
        "",
        " ",
        "  lead",
        "trail  ",
        "\tboth\t",
        "\"quoted\"",
        "'single'",
        "\"",
        "'",
        "\"mixed'",
        "\"\"",
        "a=b",
        ";semi",
        "[brackets]",
        "%CR%%LF%",
        "\xe6\x9b\xb2\xe5\x90\x8d.mp3",
        std::string(5000, 'z'),
        std::string("nul\0inside", 10),
        "\"  padded  \"",
    };
    TempDir dir;
    std::string file = dir / "log.ini";
    int i = 0;
    for (const std::string& value : kValues) {
        std::string key = "k" + std::to_string(i++);
        ASSERT_TRUE(WriteProfileString(file, "data", key, value)) << value;
        // "Error" is not among the values, so a key that was not found cannot pass for a match.
        EXPECT_EQ(GetProfileString(file, "data", key, "Error"), value);
    }
    // A fresh parse of the file gives the same.
    ini::ForgetProfile(file);
    // Counting starts again so that k0, k1 and so on meet the same values as before. All keys now
    // share one section, so this pass also shows that later writes did not disturb earlier ones.
    i = 0;
    for (const std::string& value : kValues) {
        EXPECT_EQ(GetProfileString(file, "data", "k" + std::to_string(i++), "Error"), value);
    }
}

// Each of these would come back as something else. A line end would split the line in two, and key
// "a=b" with value "v" would give "a=b=v", which reads as key "a" with value "b=v". Names are
// trimmed when written, so a blank key is as bad as an empty one.
TEST(ProfileWriteTest, RefusesWhatCouldNotBeReadBack) {
    struct Refused {
        const char* why;
        std::string section, key, value;
    };
    const Refused kRefused[] = {
        {"CR in value", "s", "k", "a\rb"},
        {"LF in value", "s", "k", "a\nb"},
        {"CR LF at the end", "s", "k", "ab\r\n"},
        {"LF in key", "s", "k\n", "v"},
        {"LF in section", "s\n", "k", "v"},
        {"= in key", "s", "a=b", "v"},
        {"key like a header", "s", "[t]", "v"},
        {"key starting with [", "s", "[t", "v"},
        {"empty key", "s", "", "v"},
        {"blank key", "s", "  ", "v"},
    };
    TempDir dir;
    dir.WriteFile("t.ini", "[s]\nk=old\n");
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(r.why);
        // Tried on an existing file and on a missing one, because a refused write must neither
        // change the first nor create the second. Both are checked once after the loop.
        EXPECT_FALSE(WriteProfileString(dir / "t.ini", r.section, r.key, r.value));
        EXPECT_FALSE(WriteProfileString(dir / "new.ini", r.section, r.key, r.value));
    }
    EXPECT_EQ(dir.ReadFile("t.ini"), "[s]\nk=old\n");
    EXPECT_FALSE(dir.Exists("new.ini"));
}

// The single writes serve as the expected result, so the cases need no expected text. Their exact
// bytes are pinned by the table cases above.
TEST(ProfileWriteTest, AGroupWritesWhatTheSameWritesOneByOneWould) {
    using ini::ProfileWrite;
    struct GroupCase {
        const char* name;
        std::optional<std::string> before;
        std::vector<ProfileWrite> writes;
    };
    // The second case finds "No1-0-Path" under another letter case and gives it a value that needs
    // quotes. In the third, 9 becomes 10 and moves the lines behind it, "k" must not be mistaken
    // for the one in [other], and its second write has to find the line the first one added.
    const std::vector<GroupCase> cases = {
        {"new file, a record",
         std::nullopt,
         {{"No1-Count", "1"},
          {"No1-Date", "2024年3月9日"},
          {"No1-0-Path", "/a/東京.txt"},
          {"No1-0-Type", "FILE"},
          {"No1-0-Data", "toukyou.txt"}}},
        {"count in place, then appends",
         "[info]\nnIndex=1\n\n[data]\nNo1-Count=1\nNo1-0-Path=p\n",
         {{"No1-Count", "2"}, {"No1-1-Path", "q"}, {"no1-0-path", " padded "}}},
        {"longer count, deletions, a key twice",
         "[data]\r\nNo1-Count=9\r\nNo1-8-Path=x\r\n[other]\r\nk=v\r\n",
         {{"No1-Count", "10"}, {"No1-8-Path", std::nullopt}, {"gone", std::nullopt}, {"k", "1"}, {"k", "2"}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.before) {
            dir.WriteFile("group.ini", *c.before);
            dir.WriteFile("single.ini", *c.before);
        }
        // The result counts the writes that succeeded. Deleting "gone", which does not exist,
        // counts as well, so the full size is expected.
        EXPECT_EQ(ini::WriteProfileStrings(dir / "group.ini", "data", c.writes), c.writes.size());
        for (const ProfileWrite& write : c.writes) {
            ASSERT_TRUE(WriteProfileString(dir / "single.ini", "data", write.key, write.value));
        }
        EXPECT_EQ(dir.ReadFile("group.ini"), dir.ReadFile("single.ini"));
    }
}

TEST(ProfileWriteTest, AGroupStopsAtTheFirstWriteThatCannotBeDone) {
    using ini::ProfileWrite;
    TempDir dir;
    const std::vector<ProfileWrite> writes = {{"a", "1"}, {"b", "two\nlines"}, {"c", "3"}};
    // "a" is written, "b" is refused for its line feed and "c" is not tried, so the result is 1.
    // What was done before the stop stays in the file.
    EXPECT_EQ(ini::WriteProfileStrings(dir / "t.ini", "s", writes), 1u);
    EXPECT_EQ(dir.ReadFile("t.ini"), "[s]\na=1\n");
    // With no folder to hold the file, or with a section name that is refused, already the first
    // write fails and the count is 0.
    EXPECT_EQ(ini::WriteProfileStrings(dir / "missing/t.ini", "s", writes), 0u);
    EXPECT_EQ(ini::WriteProfileStrings(dir / "t.ini", "bad\nsection", writes), 0u);
    // Deleting keys of a file that is not there changes nothing and creates nothing.
    const std::vector<ProfileWrite> deletions = {{"a", std::nullopt}, {"b", std::nullopt}};
    // Both deletions count as done, the same as for a single deletion of a missing key.
    EXPECT_EQ(ini::WriteProfileStrings(dir / "none.ini", "s", deletions), 2u);
    EXPECT_FALSE(dir.Exists("none.ini"));
}

TEST(ProfileWriteTest, SameValueDoesNotTouchTheFile) {
    TempDir dir;
    dir.WriteFile("t.ini", "[s]\nk=v\n");
    // An old time stamp shows whether anything was written.
    timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    // Sets access and modification time alike, and leaves the content as it is.
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "t.ini").c_str(), old, 0), 0);
    // The names differ in case from those in the file, so the match must ignore case before the
    // value can be found equal.
    EXPECT_TRUE(WriteProfileString(dir / "t.ini", "S", "K", "v"));
    struct stat status;
    ASSERT_EQ(stat((dir / "t.ini").c_str(), &status), 0);
    // Any write to the file would have set the modification time to the present.
    EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
}

TEST(ProfileWriteTest, UpdatesTheFileInPlace) {
    // Later lines stay where they are, the file is never replaced by another.
    TempDir dir;
    dir.WriteFile("t.ini", "[info]\nnIndex=9\n[data]\nNo1-Count=1\n");
    struct stat before, after;
    ASSERT_EQ(stat((dir / "t.ini").c_str(), &before), 0);
    // The new value is one byte longer, so the [data] section has to move before its count is
    // updated. The last write makes the file one byte shorter again, and without cutting it to the
    // new length a stray byte would remain at the end.
    ASSERT_TRUE(WriteProfileString(dir / "t.ini", "info", "nIndex", "10"));
    ASSERT_TRUE(WriteProfileString(dir / "t.ini", "data", "No1-Count", "2"));
    ASSERT_TRUE(WriteProfileString(dir / "t.ini", "info", "nIndex", "9"));
    ASSERT_EQ(stat((dir / "t.ini").c_str(), &after), 0);
    // The same inode number rules out writing a new file and renaming it over the old one.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(dir.ReadFile("t.ini"), "[info]\nnIndex=9\n[data]\nNo1-Count=2\n");
}

TEST(ProfileWriteTest, WriteErrorsAreReported) {
    TempDir dir;
    // A regular file, used below as if it were a folder in the path.
    dir.WriteFile("plain", "x");
    EXPECT_FALSE(WriteProfileString(dir / "missing/t.ini", "s", "k", "v"));
    EXPECT_FALSE(WriteProfileString(dir / "plain/t.ini", "s", "k", "v"));
    // The path is the folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(WriteProfileString(dir.Path(), "s", "k", "v"));
    // Nothing to delete in a file that cannot exist is no failure.
    EXPECT_TRUE(WriteProfileString(dir / "missing/t.ini", "s", "k", std::nullopt));
}

TEST(ProfileWriteTest, ReadOnlyFileIsNotWritten) {
    // Root may write whatever the permission bits say, so the refusals expected below would not
    // happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not hold for root";
    }
    TempDir dir;
    dir.WriteFile("t.ini", "[s]\nk=v\n");
    ASSERT_EQ(chmod((dir / "t.ini").c_str(), 0444), 0);
    // Changing, deleting and adding a key each need a write to the file, so all three must report
    // the failure.
    EXPECT_FALSE(WriteProfileString(dir / "t.ini", "s", "k", "w"));
    EXPECT_FALSE(WriteProfileString(dir / "t.ini", "s", "k", std::nullopt));
    EXPECT_FALSE(WriteProfileString(dir / "t.ini", "s", "new", "w"));
    // Asking for what is already there changes nothing, so it is no failure.
    EXPECT_TRUE(WriteProfileString(dir / "t.ini", "s", "k", "v"));
    EXPECT_TRUE(WriteProfileString(dir / "t.ini", "s", "gone", std::nullopt));
    EXPECT_EQ(dir.ReadFile("t.ini"), "[s]\nk=v\n");
    // Besides the file, what readers get must be unharmed: a refused "w" may not show up as the
    // value.
    EXPECT_EQ(GetProfileString(dir / "t.ini", "s", "k", "d"), "v");
    // No right to create a file in a read-only folder.
    fs::create_directory(dir / "locked");
    // Leaves the right to list and enter the folder but not to add entries, so creating the file
    // fails.
    ASSERT_EQ(chmod((dir / "locked").c_str(), 0555), 0);
    EXPECT_FALSE(WriteProfileString(dir / "locked/t.ini", "s", "k", "v"));
}

} // namespace
} // namespace sorakin::test
