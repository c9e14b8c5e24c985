// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliOptions.h"

#include <gtest/gtest.h>
#include <optional>

#include "support/TestNames.h"

namespace sorakin::cli {
namespace {

// The cases fill this by position, so the field order is part of the table. dryRun and yes are
// neighbours of the same type: swapping them still compiles and changes what is tested. tags has
// three states: unset, true for --tags and false for --no-tags.
struct ValidCase {
    std::vector<std::string> args;
    Command command;
    ModeChoice mode;
    std::optional<bool> tags;
    bool dryRun;
    bool yes;
    ErrorPolicy onError;
    std::optional<std::string> startFolder;
    std::vector<std::string> paths;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ValidCase. A
// failure then shows the command line instead of the bytes of the struct.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.args);
}

class ValidCommandLine : public testing::TestWithParam<ValidCase> {};

// An empty error is how the parser reports success. The ASSERT stops at a refused line with its
// message; after that, the EXPECTs let one run show every field that differs.
TEST_P(ValidCommandLine, GivesTheOptions) {
    const ValidCase& c = GetParam();
    ParseResult result = ParseCommandLine(c.args);
    ASSERT_EQ(result.error, "");
    const CliOptions& o = result.options;
    EXPECT_EQ(o.command, c.command);
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.tags, c.tags);
    EXPECT_EQ(o.dryRun, c.dryRun);
    EXPECT_EQ(o.yes, c.yes);
    EXPECT_EQ(o.onError, c.onError);
    EXPECT_EQ(o.startFolder, c.startFolder);
    EXPECT_EQ(o.paths, c.paths);
}

using M = ModeChoice;
using E = ErrorPolicy;
// Neither --tags nor --no-tags was given. This is not the same as false, and comparing optionals
// keeps the two apart.
const std::optional<bool> kUnset;
const std::optional<std::string> kNoFolder;

// Values are given both as "--on-error=retry" and as "--on-error ignore", since the parser must
// take either form. The byte 0xff cannot occur in UTF-8, so a path holding it shows that paths are
// not checked or converted as text. The folder "rel" must come back as written, not made absolute.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidCommandLine,
    testing::Values(
        ValidCase{{"convert", "a"}, Command::Convert, M::FromSettings, kUnset, false, false, E::Ask, kNoFolder, {"a"}},
        // Options before and after the command, paths kept in order and byte for byte.
        ValidCase{{"--start-folder=/s", "convert", "b", "--romaji", "a\xff", "--no-tags", "-y"},
                  Command::Convert,
                  M::Romaji,
                  false,
                  false,
                  true,
                  E::Ask,
                  std::string("/s"),
                  {"b", "a\xff"}},
        ValidCase{{"convert", "--katakana", "--tags", "-n", "--on-error", "ignore", "x"},
                  Command::Convert,
                  M::HalfWidthKatakana,
                  true,
                  true,
                  false,
                  E::Ignore,
                  kNoFolder,
                  {"x"}},
        // After "--" everything is a path, an option's name included; "-" is a path.
        ValidCase{{"convert", "--dry-run", "--", "--yes", "-"},
                  Command::Convert,
                  M::FromSettings,
                  kUnset,
                  true,
                  false,
                  E::Ask,
                  kNoFolder,
                  {"--yes", "-"}},
        // The same choice twice is no conflict.
        ValidCase{{"convert", "--romaji", "--romaji", "--tags", "--tags", "p"},
                  Command::Convert,
                  M::Romaji,
                  true,
                  false,
                  false,
                  E::Ask,
                  kNoFolder,
                  {"p"}},
        ValidCase{{"restore", "--yes", "--on-error=retry"},
                  Command::Restore,
                  M::FromSettings,
                  kUnset,
                  false,
                  true,
                  E::Retry,
                  kNoFolder,
                  {}},
        ValidCase{{"restore", "--on-error=abort", "--start-folder", "rel"},
                  Command::Restore,
                  M::FromSettings,
                  kUnset,
                  false,
                  false,
                  E::Abort,
                  std::string("rel"),
                  {}},
        ValidCase{{"log"}, Command::Log, M::FromSettings, kUnset, false, false, E::Ask, kNoFolder, {}}),
    [](const testing::TestParamInfo<ValidCase>& p) { return test::CommandLineName(p.param.args); });

// Kept apart from ValidCase, so that the cases there need no further positional field.
struct RecursiveCase {
    std::vector<std::string> args;
    std::optional<bool> recursive; // unset: as the settings say
};

class RecursiveOption : public testing::TestWithParam<RecursiveCase> {};

TEST_P(RecursiveOption, IsTakenByConvert) {
    ParseResult result = ParseCommandLine(GetParam().args);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.recursive, GetParam().recursive);
}

// In the last case "-r" follows "--" and is a path, so the choice stays unset instead of becoming
// true.
INSTANTIATE_TEST_SUITE_P(Cases, RecursiveOption,
                         testing::Values(RecursiveCase{{"convert", "a"}, std::nullopt},
                                         RecursiveCase{{"convert", "-r", "a"}, true},
                                         RecursiveCase{{"convert", "a", "--recursive", "-n"}, true},
                                         RecursiveCase{{"convert", "--no-recursive", "a"}, false},
                                         RecursiveCase{{"convert", "--", "-r"}, std::nullopt}),
                         [](const testing::TestParamInfo<RecursiveCase>& p) {
                             // gtest wants the names within a suite to be unique, so the command
                             // lines in the table must give different names.
                             return test::CommandLineName(p.param.args);
                         });

// errorPart is a piece of the message, which leaves the wording around it free. It must not be
// empty: find("") succeeds in any string, so such a case would pass even for an accepted command
// line.
struct InvalidCase {
    std::vector<std::string> args;
    std::string errorPart;
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.args);
}

class InvalidCommandLine : public testing::TestWithParam<InvalidCase> {};

// Nothing is said about the options of a refused line. An accepted line has an empty error, in
// which no errorPart of the table can be found, so it fails here as well.
TEST_P(InvalidCommandLine, IsRefusedWithAReason) {
    const InvalidCase& c = GetParam();
    ParseResult result = ParseCommandLine(c.args);
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << "error: " << result.error;
}

// Some pairs differ in one point only. {"convert"} has no path, while {"convert", ""} has one that
// is empty. "--frobnicate" is unknown everywhere, while "--romaji" is known but refused for
// restore, so the message must name the command. "--on-error" at the end of the line lacks its
// value, while "--yes=1" brings one that a plain switch does not take.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidCommandLine,
    testing::Values(InvalidCase{{}, "missing command"}, InvalidCase{{"--yes"}, "missing command"},
                    InvalidCase{{"rename", "a"}, "unknown command 'rename'"},
                    InvalidCase{{"convert"}, "at least one PATH"}, InvalidCase{{"convert", ""}, "empty PATH"},
                    InvalidCase{{"convert", "--romaji", "--katakana", "a"}, "exclude each other"},
                    InvalidCase{{"convert", "--no-tags", "--tags", "a"}, "exclude each other"},
                    InvalidCase{{"convert", "-r", "--no-recursive", "a"}, "exclude each other"},
                    InvalidCase{{"convert", "--on-error=skip", "a"}, "invalid --on-error value 'skip'"},
                    InvalidCase{{"convert", "a", "--on-error"}, "needs a value"},
                    InvalidCase{{"convert", "--yes=1", "a"}, "takes no value"},
                    InvalidCase{{"convert", "--frobnicate", "a"}, "unknown option '--frobnicate'"},
                    InvalidCase{{"convert", "-x", "a"}, "unknown option '-x'"},
                    InvalidCase{{"--start-folder=", "log"}, "empty --start-folder"},
                    InvalidCase{{"restore", "--romaji"}, "not an option of 'restore'"},
                    InvalidCase{{"restore", "--dry-run"}, "not an option of 'restore'"},
                    InvalidCase{{"log", "--yes"}, "not an option of 'log'"},
                    InvalidCase{{"restore", "--recursive"}, "--recursive/--no-recursive is not an option of 'restore'"},
                    InvalidCase{{"convert", "--recursive=1", "a"}, "takes no value"},
                    InvalidCase{{"restore", "file"}, "takes no PATH"}, InvalidCase{{"log", "file"}, "takes no PATH"},
                    InvalidCase{{"convert", "--reading=juman", "a"}, "invalid --reading value 'juman'"},
                    InvalidCase{{"convert", "--romaji-style=kunrei", "a"}, "invalid --romaji-style value 'kunrei'"},
                    InvalidCase{{"convert", "--romaji-case=upper", "a"}, "invalid --romaji-case value 'upper'"},
                    InvalidCase{{"convert", "a", "--romaji-spacing"}, "needs a value"},
                    InvalidCase{{"convert", "--particles-as-spoken=1", "a"}, "takes no value"},
                    InvalidCase{{"restore", "--reading=mecab"}, "not an option of 'restore'"}),

    [](const testing::TestParamInfo<InvalidCase>& p) { return test::CommandLineName(p.param.args); });

// Covers the reading and romaji options, which the table of valid command lines has no fields for.
// First all five are given, then none.
TEST(ReadingOptions, AreTakenByConvertAndLeftUnsetOtherwise) {
    // "MeCab" in mixed case must be accepted as the engine. "--romaji-style" takes its value from
    // the next argument, while the other valued options here use the "=" form.
    const ParseResult chosen =
        ParseCommandLine({"convert", "--reading=MeCab", "--romaji-style", "hepburn-macron", "--romaji-case=title",
                          "--romaji-spacing=none", "--particles-as-spoken", "a"});
    ASSERT_EQ(chosen.error, "");
    EXPECT_EQ(chosen.options.readingEngine, text::ReadingEngine::Mecab);
    EXPECT_EQ(chosen.options.romajiStyle, reading::RomajiStyle::HepburnMacron);
    EXPECT_EQ(chosen.options.romajiCase, reading::LetterCase::Title);
    EXPECT_EQ(chosen.options.romajiSpacing, reading::WordSpacing::None);
    EXPECT_EQ(chosen.options.particlesAsSpoken, true);

    const ParseResult plain = ParseCommandLine({"convert", "a"});
    ASSERT_EQ(plain.error, "");
    // For a std::optional this tests whether a value is present, not what it is. A default filled
    // in by the parser would fail here, even if it were false or the first enumerator, because
    // convert must be able to tell "not given" from a choice.
    EXPECT_FALSE(plain.options.readingEngine || plain.options.romajiStyle || plain.options.romajiCase ||
                 plain.options.romajiSpacing || plain.options.particlesAsSpoken);
}

// The order on the line matters: the parser answers for what it meets first. "--help" before
// "--bogus" gives the help, while "--bogus" before "--help" remains an error.
TEST(HelpAndVersion, WinOverTheRestOfTheLine) {

    // --help anywhere shows the help, even with the command line incomplete after it.
    EXPECT_TRUE(ParseCommandLine({"convert", "--help", "--bogus"}).options.help);
    // There is no command here, which for {"--yes"} is the error "missing command". Help lifts
    // that demand, so the error must be empty too.
    EXPECT_TRUE(ParseCommandLine({"-h"}).options.help);
    EXPECT_EQ(ParseCommandLine({"-h"}).error, "");
    EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
    // An error before it still counts.
    EXPECT_NE(ParseCommandLine({"--bogus", "--help"}).error, "");
}

} // namespace
} // namespace sorakin::cli
