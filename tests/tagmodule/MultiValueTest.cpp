// SPDX-License-Identifier: GPL-2.0-or-later
// Fields that hold several values: each value is a field of its own ("IART_v2",
// "IART_v2#2"), set and saved on its own, and the values stay apart.

#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "support/TestNames.h"

namespace sorakin::test {
namespace {

// Every value the library shows for the field, from its first slot on.
std::vector<std::string> ValuesOf(const std::string& field) {
    std::vector<std::string> values;
    for (std::size_t position = 1;; ++position) {
        const std::string name = position == 1 ? field : field + "#" + std::to_string(position);
        const std::optional<std::string> value = GetTag(name);
        if (!value) {
            return values;
        }
        values.push_back(*value);
    }
}

struct MultiCase {
    const char* file;
    const char* field;
    std::vector<std::string> values;
    // TagLib renders WMA headers and MP4 atoms anew: there only the values are compared.
    bool sameBytes = true;
};

void PrintTo(const MultiCase& c, std::ostream* os) {
    *os << c.file << " " << c.field;
}

std::string NameOf(const testing::TestParamInfo<MultiCase>& p) {
    return IdentifierOf(std::string(p.param.file) + " " + p.param.field);
}

class MultiValue : public testing::TestWithParam<MultiCase> {
protected:
    TempDir m_dir;
};

TEST_P(MultiValue, EachValueIsReadSetAndRestoredOnItsOwn) {
    const MultiCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string original = ReadBytes(path);
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(ValuesOf(c.field), c.values);

    // The conversion's path: every value set to a new one, the file saved once.
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        changed.push_back("atarashii " + std::to_string(i + 1));
        const std::string name = i == 0 ? c.field : std::string(c.field) + "#" + std::to_string(i + 1);
        ASSERT_EQ(SetTag(name, changed.back()), 0) << name;
    }
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(ValuesOf(c.field), changed);

    // The restore's path: one value at a time, the last one first, each its own save.
    for (std::size_t i = c.values.size(); i-- > 0;) {
        const std::string name = i == 0 ? c.field : std::string(c.field) + "#" + std::to_string(i + 1);
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(name, c.values[i]), 0) << name;
        ASSERT_EQ(SaveTags(path), 0);
    }
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(ValuesOf(c.field), c.values);
    if (c.sameBytes) {
        EXPECT_TRUE(ReadBytes(path) == original) << "the restored file differs from the original";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, MultiValue,
                         testing::Values(MultiCase{"multi.mp3", "IART_v2", {"歌手Ａ", "歌手Ｂ"}},
                                         MultiCase{"multi.mp3", "COMP_v2", {"作曲家一", "作曲家二"}},
                                         MultiCase{"multi.mp3", "INAM_v2", {"東京の空"}},
                                         MultiCase{"multi.mp3", "IART_APE", {"歌手Ａ", "歌手Ｂ"}},
                                         MultiCase{"multi.mp3", "INAM_APE", {"東京の空"}},
                                         MultiCase{"unsorted.ape", "IART", {"歌手Ａ", "歌手Ｂ"}},
                                         MultiCase{"unsorted.ape", "IPRD", {"ﾊﾝｶｸｶﾀｶﾅ"}},
                                         MultiCase{"unsorted.ape", "INAM", {"東京の空"}},
                                         MultiCase{"multi.wma", "IPRD", {"アルバム一", "アルバム二"}, false},
                                         MultiCase{"multi.wma", "INAM", {"東京の空"}, false},
                                         MultiCase{"multi.m4a", "IART", {"歌手Ａ", "歌手Ｂ"}},
                                         MultiCase{"multi.m4a", "INAM", {"東京の空"}},
                                         // Every INFO list of a WAV: a field in two lists has two values; one
                                         // in the second list only, its first; a list behind a broken chunk.
                                         MultiCase{"two-info.wav", "INAM", {"東京の空", "二番目の題名"}},
                                         MultiCase{"two-info.wav", "ICMT", {"二番目のリスト"}},
                                         MultiCase{"two-info.wav", "IART", {"ひらがなとカタカナ"}},
                                         MultiCase{"bad-chunk.wav", "INAM", {"東京の空"}}),
                         NameOf);

class ValueSlots : public testing::Test {
protected:
    TempDir m_dir;
};

// A slot the field does not have, and an empty value that would move the later
// values to other positions, are refused; the last value may be removed.
TEST_F(ValueSlots, OnlyShownSlotsTakeValuesAndOnlyTheLastMayBeEmptied) {
    const std::string path = CopyAudio(m_dir, "multi.mp3");
    ASSERT_EQ(LoadTags(path), 0);
    struct Case {
        const char* field;
        const char* value;
        int result;
    };
    for (const Case& c :
         {Case{"IART_v2#3", "x", -1}, Case{"INAM_v2#2", "x", -1}, Case{"IART_v2", "", -1}, Case{"IART_v2#1", "x", -1},
          Case{"IART_APE#3", "x", -1}, Case{"IART_APE", "", -1}, Case{"IART_v2#2", "", 0}, Case{"IART_APE#2", "", 0}}) {
        EXPECT_EQ(SetTag(c.field, c.value), c.result) << c.field;
    }
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(ValuesOf("IART_v2"), std::vector<std::string>{"歌手Ａ"});
    EXPECT_EQ(ValuesOf("IART_APE"), std::vector<std::string>{"歌手Ａ"});
    EXPECT_EQ(ValuesOf("COMP_v2"), (std::vector<std::string>{"作曲家一", "作曲家二"}));
}

// The keys of the APE items in file order, each with its flags.
std::vector<std::pair<std::string, unsigned>> ApeItems(const std::string& bytes) {
    std::vector<std::pair<std::string, unsigned>> items;
    const auto header = bytes.find("APETAGEX");
    if (header == std::string::npos) {
        return items;
    }
    const auto le32 = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 4; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    std::size_t at = header + 32;
    for (unsigned n = le32(header + 16); n > 0; --n) {
        const auto keyEnd = bytes.find('\0', at + 8);
        items.emplace_back(bytes.substr(at + 8, keyEnd - at - 8), le32(at + 4));
        at = keyEnd + 1 + le32(at);
    }
    return items;
}

TEST_F(ValueSlots, ApeItemsKeepTheirOrderFlagsAndKeysWhenOneIsSet) {
    for (const char* file : {"unsorted.ape", "multi.mp3"}) {
        const std::string path = CopyAudio(m_dir, file);
        const auto before = ApeItems(ReadBytes(path));
        ASSERT_EQ(before.size(), 5u) << file;
        const std::string field = std::string(file) == "multi.mp3" ? "IPRD_APE" : "IPRD";
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(field, "arubamu"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        EXPECT_EQ(ApeItems(ReadBytes(path)), before) << file;
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag(field), "arubamu");
    }
}

// An MP4 item that is none of our fields (a freeform "----" item) survives a
// save of our fields and their restore.
TEST_F(ValueSlots, Mp4ItemsThatAreNotOursSurviveSaveAndRestore) {
    const std::string path = CopyAudio(m_dir, "multi.m4a");
    const std::string name = "UFIDhttp://www.cddb.com/id3/taginfo1.html";
    const std::string data = "3CD3N45Q9";
    ASSERT_NE(ReadBytes(path).find(name), std::string::npos);
    ASSERT_EQ(LoadTags(path), 0);
    const std::optional<std::string> title = GetTag("INAM");
    ASSERT_TRUE(title.has_value());
    for (const std::string& value : {std::string("toukyou no sora"), *title}) {
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag("INAM", value), 0);
        ASSERT_EQ(SaveTags(path), 0);
        const std::string bytes = ReadBytes(path);
        EXPECT_NE(bytes.find(name), std::string::npos);
        EXPECT_NE(bytes.find(data), std::string::npos);
    }
}

} // namespace
} // namespace sorakin::test
