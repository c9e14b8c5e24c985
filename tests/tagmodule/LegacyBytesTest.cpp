// SPDX-License-Identifier: GPL-2.0-or-later
// Whatever bytes an ID3v1 field holds (a double-byte character cut in half by
// its writer, bytes that are neither CP932 nor UTF-8), setting the value read
// from them back after another value was saved gives those very bytes back.

#include <gtest/gtest.h>

#include "TagFiles.h"

namespace sorakin::test {
namespace {

struct LegacyCase {
    const char* name;
    std::string title; // the title field's bytes, at most 30
};

void PrintTo(const LegacyCase& c, std::ostream* os) {
    *os << c.name;
}

// An ID3v1 tag whose title holds these bytes, the rest NUL.
std::string Id3v1WithTitle(const std::string& title) {
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block[127] = static_cast<char>(0xFF);
    return block;
}

class LegacyBytes : public testing::TestWithParam<LegacyCase> {
protected:
    TempDir m_dir;
};

// The conversion sets a new value and saves; the restore loads the file afresh,
// sets the value read at first and saves.
TEST_P(LegacyBytes, RestoreWritesTheOriginalBytes) {
    const LegacyCase& c = GetParam();
    ASSERT_LE(c.title.size(), 30u);
    const std::string path = CopyAudio(m_dir, "plain.mp3", "legacy-bytes.mp3");
    WriteBytes(path, ReadBytes(path) + Id3v1WithTitle(c.title));
    const std::string original = ReadBytes(path);

    ASSERT_EQ(LoadTags(path), 0);
    const std::optional<std::string> old = GetTag("INAM_v1");
    ASSERT_TRUE(old.has_value());
    ASSERT_EQ(SetTag("INAM_v1", "romaji"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM_v1"), "romaji");

    ASSERT_EQ(SetTag("INAM_v1", *old), 0);
    ASSERT_EQ(SaveTags(path), 0);
    const std::string restored = ReadBytes(path);
    EXPECT_TRUE(restored == original) << "title bytes now: "
                                      << testing::PrintToString(restored.substr(restored.size() - 125, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, LegacyBytes,
    testing::Values(
        // "a" and 14 double-byte characters (29 bytes), then the lead byte of a 15th.
        LegacyCase{"CutDoubleByteAtTheEnd", "a\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD\x82\xAF"
                                            "\x82\xB1\x82\xB3\x82\xB5\x82\xB7\x82\xB9\x82"},
        // Half-width katakana (one byte each) up to 29, then a cut lead byte.
        LegacyCase{"CutAfterHalfWidthKana", "\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF\xC0\xC1\xC2"
                                            "\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xE0"},
        LegacyCase{"NeitherCp932NorUtf8", "\x80\xA0\xFD\xFE\xFF"},
        LegacyCase{"LeadByteWithABadTrail", "abc\x82\x20"
                                            "def"},
        LegacyCase{"LoneLeadByteBeforeTheEnd", "Caf\xE9"},
        LegacyCase{"KanaThenAByteOfNoCharacter", "\x82\xA0\x80\x82\xA2"},
        // 30 bytes that are not CP932 even without the last one.
        LegacyCase{"FullFieldOfNoCharacterEndingInALead", std::string(29, '\xA0') + "\x82"},
        LegacyCase{"WholeDoubleByteCharactersFillingTheField", std::string("\x93\xFA\x96\x7B") + std::string(26, 'x')}),
    [](const testing::TestParamInfo<LegacyCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace sorakin::test
