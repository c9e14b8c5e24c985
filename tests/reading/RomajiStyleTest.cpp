// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/RomajiStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace sorakin::reading {
namespace {

// Checks the default romaji options and the names that stand for the option values. Each listed
// value is turned into its name and parsed back, once as written and once through Upper, which
// raises the letters a to z and leaves the hyphen alone, so hepburn-macron becomes HEPBURN-MACRON.
// A list of near misses then shows that parsing is exact in everything but case.
std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

TEST(RomajiStyleTest, TheDefaultsAreKakasisOwnOutput) {
    // Nothing is set here, so these are the values a caller gets by leaving the options alone.
    const RomajiOptions options;
    EXPECT_EQ(options.style, RomajiStyle::Kakasi);
    EXPECT_EQ(options.letterCase, LetterCase::AsWritten);
    EXPECT_EQ(options.spacing, WordSpacing::AsSplit);
    EXPECT_FALSE(options.particlesAsSpoken);
}

// The settings file and the command line keep these names: each one names its
// value, and parsing it (in any ASCII case) gives the value back.
TEST(RomajiStyleTest, EveryOptionHasItsNameBothWays) {
    const struct {
        RomajiStyle style;
        const char* name;
    } styles[] = {
        {RomajiStyle::Kakasi, "kakasi"},
        {RomajiStyle::Hepburn, "hepburn"},
        {RomajiStyle::HepburnMacron, "hepburn-macron"},
        {RomajiStyle::Wapuro, "wapuro"},
    };
    // The tables are written by hand, so a new value is covered only once it has a row.
    for (const auto& c : styles) {
        EXPECT_EQ(RomajiStyleName(c.style), c.name);
        // The parser returns an optional. Comparing it with a plain value also fails when it is
        // empty, so has_value needs no check of its own.
        EXPECT_EQ(ParseRomajiStyle(c.name), c.style) << c.name;
        EXPECT_EQ(ParseRomajiStyle(Upper(c.name)), c.style) << c.name;
    }
    const struct {
        LetterCase letterCase;
        const char* name;
    } cases[] = {
        {LetterCase::AsWritten, "as-written"},
        {LetterCase::Title, "title"},
        {LetterCase::Lower, "lower"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LetterCaseName(c.letterCase), c.name);
        EXPECT_EQ(ParseLetterCase(c.name), c.letterCase) << c.name;
        EXPECT_EQ(ParseLetterCase(Upper(c.name)), c.letterCase) << c.name;
    }
    const struct {
        WordSpacing spacing;
        const char* name;
    } spacings[] = {
        {WordSpacing::AsSplit, "as-split"},
        {WordSpacing::Words, "words"},
        {WordSpacing::None, "none"},
    };
    for (const auto& c : spacings) {
        EXPECT_EQ(WordSpacingName(c.spacing), c.name);
        EXPECT_EQ(ParseWordSpacing(c.name), c.spacing) << c.name;
        EXPECT_EQ(ParseWordSpacing(Upper(c.name)), c.spacing) << c.name;
    }
}

TEST(RomajiStyleTest, AnUnknownNameIsNoOption) {
    // Among these are a space at either end, a trailing line break, an underscore for the hyphen
    // and names cut short, so a parser may neither trim its input nor accept a prefix.
    for (const char* name : {"", "hepburn ", " wapuro", "macron", "hepburn_macron", "kakasi\n", "as written", "upper",
                             "word", "as-split=", "title-case", "hep", "wapur"}) {
        EXPECT_EQ(ParseRomajiStyle(name), std::nullopt) << name;
        EXPECT_EQ(ParseLetterCase(name), std::nullopt) << name;
        EXPECT_EQ(ParseWordSpacing(name), std::nullopt) << name;
    }
    // Each kind of option takes only its own names.
    EXPECT_EQ(ParseRomajiStyle("title"), std::nullopt);
    EXPECT_EQ(ParseLetterCase("none"), std::nullopt);
    EXPECT_EQ(ParseWordSpacing("lower"), std::nullopt);
}

} // namespace
} // namespace sorakin::reading
