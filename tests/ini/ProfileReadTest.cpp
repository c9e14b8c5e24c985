// SPDX-License-Identifier: GPL-2.0-or-later
// Reading INI files: how names match, how values and numbers read.

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "ini/Profile.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

using ini::GetProfileInt;
using ini::GetProfileString;

// Pins down the reading rules of GetProfileString and GetProfileInt with small files written for
// each case. The string rules are a table of ReadCase rows, each run as a test of its own that
// writes the file, reads one key and compares. The integer rules are a table walked inside one
// test, which rewrites the same file for every row. Two more tests cover a path with no file and a
// path that is a folder.
struct ReadCase {
    const char* name;
    // The whole content of the file, byte for byte, line ends included; an empty string gives an
    // empty file.
    std::string file;
    const char* section;
    const char* key;
    // Goes through rules of its own: the row with 'dflt' and a blank after it expects dflt, while
    // a leading blank stays.
    const char* defaultValue;
    std::string expected;
};

// googletest finds this by its name and the namespace of ReadCase, and uses it to print the
// parameter. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing to the base class; it ties the TEST_P body to the table that is instantiated below.
class ProfileReadRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadRules, ReadsTheValueTheRulesGive) {
    const ReadCase& c = GetParam();
    // A new folder per row, so no row can be answered from the file of another.
    TempDir dir;
    dir.WriteFile("t.ini", c.file);
    EXPECT_EQ(GetProfileString(dir / "t.ini", c.section, c.key, c.defaultValue), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, ProfileReadRules, ::testing::Values(
    ReadCase{"LfLineEnds", "[s]\nk=v\n", "s", "k", "d", "v"},
    ReadCase{"CrLfLineEnds", "[s]\r\nk=v\r\n", "s", "k", "d", "v"},
    ReadCase{"MixedLineEnds", "[s]\r\na=1\nk=v\r\n", "s", "k", "d", "v"},
    ReadCase{"NoFinalLineEnd", "[s]\nk=v", "s", "k", "d", "v"},
    ReadCase{"SectionNameWithoutCase", "[Data]\nk=v\n", "DATA", "k", "d", "v"},
    ReadCase{"KeyNameWithoutCase", "[s]\nnIndex=4\n", "s", "NINDEX", "d", "4"},
    ReadCase{"NonAsciiNamesMatchByteForByte", "[s]\n\xc3\x84=v\n", "s", "\xc3\xa4", "d", "d"},
    ReadCase{"NonAsciiNameFound", "[s]\n\xc3\x84=\xe5\x80\xa4\n", "s", "\xc3\x84", "d", "\xe5\x80\xa4"},
    ReadCase{"BlanksAroundCallArguments", "[s]\nk=v\n", "  s\t", " k ", "d", "v"},
    ReadCase{"BlanksInsideNameCount", "[s]\nmy key=v\n", "s", "mykey", "d", "d"},
    ReadCase{"FirstEqualsSplits", "[s]\nk=a=b\n", "s", "k", "d", "a=b"},
    ReadCase{"EmptyValueIsNotTheDefault", "[s]\nk=\n", "s", "k", "d", ""},
    ReadCase{"LineWithoutEqualsReadsAsDefault", "[s]\nk\n", "s", "k", "d", "d"},
    ReadCase{"LineWithoutEqualsShadowsLaterKey", "[s]\nk\nk=v\n", "s", "k", "d", "d"},
    ReadCase{"FirstDuplicateKeyWins", "[s]\nk=1\nK=2\n", "s", "k", "d", "1"},
    ReadCase{"FirstDuplicateSectionWins", "[s]\na=1\n[S]\nk=2\n", "s", "k", "d", "d"},
    ReadCase{"SemicolonLineIsAKey", "[s]\n;c=v\n", "s", ";c", "d", "v"},
    ReadCase{"HashIsNoComment", "[s]\n#k=v\n", "s", "#k", "d", "v"},
    ReadCase{"KeysBeforeFirstSectionHaveNoSectionName", "k=top\n[s]\nk=v\n", "", "k", "d", "top"},
    ReadCase{"HeaderTakesTheLastBracket", "[a]b]\nk=v\n", "a]b", "k", "d", "v"},
    ReadCase{"TextAfterHeaderIgnored", "[s] junk\nk=v\n", "s", "k", "d", "v"},
    ReadCase{"BracketWithoutCloseIsAKey", "[s]\n[k=v\n", "s", "[k", "d", "v"},
    ReadCase{"KeyEndsAtNextHeader", "[s]\n[t]\nk=v\n", "s", "k", "d", "d"},
    ReadCase{"CrInsideLineIsABlankAtTheEnd", "[s]\nk=v\r\r\n", "s", "k", "d", "v"},
    ReadCase{"OnePairOfQuotesStripped", "[s]\nk=\"\"x\"\"\n", "s", "k", "d", "\"x\""},
    ReadCase{"EmptyKeyNameNeverMatches", "[s]\n=v\n", "s", "", "d", "d"},
    ReadCase{"MissingSection", "[s]\nk=v\n", "t", "k", "d", "d"},
    ReadCase{"DefaultTrailingBlanksAndQuotesStripped", "", "s", "k", "'dflt' ", "dflt"},
    ReadCase{"DefaultLeadingBlanksKept", "", "s", "k", " d", " d"},
    ReadCase{"ByteOrderMarkIsNoPartOfTheFirstLine", "\xef\xbb\xbf[main]\r\nLeft=5\r\n", "main", "Left", "d", "5"},
    ReadCase{"LongValueNotCut", "[s]\nk=" + std::string(10000, 'x') + "\n", "s", "k", "d", std::string(10000, 'x')}
), [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST(ProfileReadTest, MissingFileGivesTheDefault) {
    TempDir dir;
    EXPECT_EQ(GetProfileString(dir / "none.ini", "s", "k", "Error"), "Error");
    EXPECT_EQ(GetProfileInt(dir / "none.ini", "s", "k", 7), 7);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(dir.Exists("none.ini"));
}

TEST(ProfileReadTest, FolderGivesTheDefault) {
    TempDir dir;
    // The folder exists but cannot be read as a file, and it must act like a missing one.
    EXPECT_EQ(GetProfileString(dir.Path(), "s", "k", "d"), "d");
}

struct IntCase {
    const char* value; // nullptr: no such key
    int defaultValue;
    int expected;
};

// The default applies only when the key is missing or its value is empty; "abc" has a value and
// gives 0, not 99. Numbers are decimal, so "010" is 10 and "0x10" stops at the x and gives 0. In
// the quoted row the quotes go first, then the blank, which leaves 6.
TEST(ProfileReadTest, IntegersReadUpToTheFirstNonDigit) {
    // clang-format off
    const IntCase kCases[] = {
        {"12abc", 99, 12}, {"abc", 99, 0}, {"-7", 99, -7}, {"+5", 99, 5}, {"  42", 99, 42},
        {"\" 6\"", 99, 6}, {"1.5", 99, 1}, {"- 3", 99, 0}, {"0x10", 99, 0}, {"010", 99, 10},
        {"", 99, 99}, {nullptr, 99, 99}, {nullptr, -1, -1},
        {"2147483647", 0, INT_MAX}, {"-2147483648", 0, INT_MIN},
        {"2147483648", 0, INT_MAX}, {"-2147483649", 0, INT_MIN}, {"99999999999999999999999999999999999", 0, INT_MAX},
        {"000000000000000000000000000000000000000007", 0, 7},
    };
    // clang-format on
    TempDir dir;
    for (const IntCase& c : kCases) {
        SCOPED_TRACE(c.value == nullptr ? "(missing)" : c.value);
        // The null row writes only the header, so the key is truly absent and not just empty.
        dir.WriteFile("n.ini", c.value == nullptr ? "[n]\n" : std::string("[n]\nk=") + c.value + "\n");
        // Neighbouring rows can have the same length, as with "-7" and "+5" at 9 bytes each, and
        // follow each other at once. Dropping the kept copy means the result does not hang on such
        // a rewrite being noticed.
        ini::ForgetProfile(dir / "n.ini");
        EXPECT_EQ(GetProfileInt(dir / "n.ini", "n", "k", c.defaultValue), c.expected);
    }
}

} // namespace
} // namespace sorakin::test
