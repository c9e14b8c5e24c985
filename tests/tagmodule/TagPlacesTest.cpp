// SPDX-License-Identifier: GPL-2.0-or-later
// Tags kept where a format's usual tag is not: the ID3 chunk of a WAV beside
// its INFO list, the ID3v2 and ID3v1 tags of a TrueAudio file; the comment of
// an audio stream in an Ogg file with several streams, which is left alone and
// named; and a WMA save that must not add attributes the file never had.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "OutsideReaders.h"
#include "TagFiles.h"
#include "support/TestNames.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

const char* const kTitle = "雨のち晴れ 〜Remix〜";

std::string LeftAloneTags() {
    char* tags = nullptr;
    EXPECT_EQ(mp3infp_GetLeftAloneTags(&tags), 0);
    return tags != nullptr ? std::string(tags) : std::string("(null)");
}

std::map<std::string, std::string> PresentFields(const std::vector<std::string>& names) {
    std::map<std::string, std::string> values;
    for (const auto& name : names) {
        for (const std::string& field : {name, name + "#2"}) {
            if (auto value = GetTag(field)) {
                values[field] = *value;
            }
        }
    }
    return values;
}

const std::vector<std::string> kV2Fields{"INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2", "IGNR_v2", "ICOP_v2",
                                         "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"};

struct PlaceCase {
    const char* file;
    int kind;
    std::map<std::string, std::string> expected; // fields the fixture holds, besides none other of `fields`
    std::vector<std::string> fields;             // every field name of the kind that is looked at
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.file;
}

std::vector<std::string> With(std::vector<std::string> fields, const std::vector<std::string>& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

const PlaceCase kPlaces[] = {
    {"id3.wav",
     2,
     {{"INAM", "東京の空"},
      {"IART", "ひらがなとカタカナ"},
      {"IPRD", "ﾊﾝｶｸｶﾀｶﾅ"},
      {"ICMT", "一行目\r\n二行目"},
      {"ICRD", "2001-02-03"},
      {"IGNR", " 空白付き "},
      {"ICOP", "著作権"},
      {"ISFT", "ソフト"},
      {"ISRC", "提供元"},
      {"IENG", "技術者"},
      {"INAM_v2", kTitle},
      {"IART_v2", "歌手Ａ"},
      {"IPRD_v2", "東京の空"},
      {"ICMT_v2", "一行目\n二行目"},
      {"IGNR_v2", "ポップス"}},
     With({"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "ICOP", "ISFT", "ISRC", "IENG"}, kV2Fields)},
    {"id3.tta",
     8,
     {{"INAM_v2", kTitle},
      {"IART_v2", "歌手Ａ"},
      {"IPRD_v2", "東京の空"},
      {"ICMT_v2", "一行目\n二行目"},
      {"IGNR_v2", "ポップス"},
      {"INAM_v1", "題名一"},
      {"IART_v1", "歌手Ｂ"}},
     With({"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK", "INAM_v1", "IART_v1", "IPRD_v1", "ICMT_v1"},
          kV2Fields)},
};

class TagPlace : public testing::TestWithParam<PlaceCase> {
protected:
    TempDir m_dir;
};

TEST_P(TagPlace, ReadsEveryTagOfTheFile) {
    const PlaceCase& c = GetParam();
    ASSERT_EQ(LoadTags(CopyAudio(m_dir, c.file)), 0);
    EXPECT_EQ(mp3infp_GetType(), c.kind);
    EXPECT_EQ(PresentFields(c.fields), c.expected);
    EXPECT_EQ(LeftAloneTags(), "");
}

// Every value converted and saved, then set back one record at a time as a
// restore does: other readers see the new values and the same audio, and the
// restored file is the original's bytes.
TEST_P(TagPlace, ConvertAndRestoreGiveTheOriginalBytesBack) {
    const PlaceCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string original = ReadBytes(path);
    const std::string audio = DecodedAudioDigest(path);
    ASSERT_EQ(LoadTags(path), 0);
    const auto before = PresentFields(c.fields);
    ASSERT_EQ(before, c.expected);

    std::map<std::string, std::string> converted;
    for (const auto& [field, value] : before) {
        converted[field] = "henkan " + field;
        ASSERT_EQ(SetTag(field, converted[field]), 0) << field;
    }
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(PresentFields(c.fields), converted);
    EXPECT_EQ(DecodedAudioDigest(path), audio);
    const auto seen = MutagenValues(path);
    for (const char* field : {"INAM_v2", "IART_v2", "ICMT_v2"}) {
        EXPECT_EQ(seen.count(std::string("henkan ") + field), 1u) << field << " as mutagen reads it";
    }
    EXPECT_EQ(seen.count(kTitle), 0u);

    for (const auto& [field, value] : before) {
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(field, value), 0) << field;
        ASSERT_EQ(SaveTags(path), 0) << field;
    }
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(PresentFields(c.fields), before);
    EXPECT_TRUE(ReadBytes(path) == original) << "the restored file differs from the original";
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, TagPlace, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceCase>& p) { return IdentifierOf(p.param.file); });

// The ID3 chunk grows past its padding: the chunks behind it move, the
// container's size follows (little-endian in RIFF, big-endian in AIFF's FORM),
// and players still find the audio and the other tags.
TEST(Id3Chunk, GrowsWithTheContainerSizeInStep) {
    struct Case {
        const char* file;
        bool bigEndian;
        const char* otherField; // a field outside the ID3 chunk, "" for none
    };
    for (const Case& c : {Case{"id3.wav", false, "INAM"}, Case{"tagged.aiff", true, ""}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string path = CopyAudio(dir, c.file);
        const std::size_t originalSize = ReadBytes(path).size();
        const std::string audio = DecodedAudioDigest(path);
        ASSERT_EQ(LoadTags(path), 0);
        const std::string longComment(3000, 'x');
        ASSERT_EQ(SetTag("ICMT_v2", longComment), 0);
        if (*c.otherField != '\0') {
            ASSERT_EQ(SetTag(c.otherField, "new INFO title"), 0);
        }
        ASSERT_EQ(SaveTags(path), 0);

        const std::string bytes = ReadBytes(path);
        ASSERT_GT(bytes.size(), originalSize + 2000);
        std::size_t size = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            size = size << 8 | static_cast<unsigned char>(bytes[c.bigEndian ? 4 + i : 7 - i]);
        }
        EXPECT_EQ(size + 8, bytes.size());
        EXPECT_EQ(DecodedAudioDigest(path), audio);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag("ICMT_v2"), longComment);
        EXPECT_EQ(GetTag("INAM_v2"), kTitle);
        if (*c.otherField != '\0') {
            EXPECT_EQ(GetTag(c.otherField), "new INFO title");
        }
        EXPECT_EQ(MutagenValues(path).count(longComment), 1u);
    }
}

// A tag this library does not edit is named, shows no field and keeps its
// bytes; the rest of the file is still converted.
TEST(Id3Tag, ATagItCannotEditIsLeftAloneAndNamed) {
    struct Case {
        const char* file;
        const char* marker;     // what the ID3v2 tag follows ("" for the file's start)
        const char* otherField; // a field of another tag, still converted
    };
    for (const Case& c : {Case{"id3.wav", "id3 ", "INAM"}, Case{"id3.tta", "", "INAM_v1"}}) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string path = CopyAudio(dir, c.file);
        std::string bytes = ReadBytes(path);
        const std::string marker = c.marker;
        const auto found = marker.empty() ? 0 : bytes.find(marker);
        ASSERT_NE(found, std::string::npos);
        const std::size_t tag = marker.empty() ? 0 : found + 8;
        ASSERT_EQ(bytes.compare(tag, 4, "ID3\x03"), 0);
        bytes[tag + 3] = '\x02'; // ID3v2.2, which the editor leaves to TagLib
        WriteBytes(path, bytes);

        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(LeftAloneTags(), "layout:ID3v2\n");
        EXPECT_EQ(GetTag("INAM_v2"), std::nullopt);
        EXPECT_NE(SetTag("INAM_v2", "henkan"), 0);
        ASSERT_EQ(SetTag(c.otherField, "henkan"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag(c.otherField), "henkan");
        const std::string saved = ReadBytes(path);
        const auto savedTag = marker.empty() ? 0 : saved.find(marker) + 8;
        const std::size_t tagSize =
            10 + (static_cast<std::size_t>(bytes[tag + 6]) << 21 | static_cast<std::size_t>(bytes[tag + 7]) << 14 |
                  static_cast<std::size_t>(bytes[tag + 8]) << 7 | static_cast<std::size_t>(bytes[tag + 9]));
        EXPECT_EQ(saved.substr(savedTag, tagSize), bytes.substr(tag, tagSize)) << "the ID3v2 tag changed";
    }
}

// The comment of an audio stream beside another stream cannot be edited
// through TagLib: the file loads as no kind of ours and names that tag.
TEST(MultiplexedOgg, NamesTheCommentItLeavesAlone) {
    struct Case {
        const char* file;
        int kind;
        const char* leftAlone;
    };
    const Case cases[] = {
        {"multiplex.ogg", 0, "multiplexed:Vorbis comment\n"},   // Theora video and Vorbis audio
        {"multiplexed.spx", 0, "multiplexed:Vorbis comment\n"}, // Vorbis and Speex audio
        {"tagged.ogg", 7, ""},
        {"tagged.spx", 7, ""},
        {"tagged.tta", 8, ""},
        {"info.wav", 2, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = CopyAudio(dir, c.file);
        const std::string original = ReadBytes(path);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(mp3infp_GetType(), c.kind);
        EXPECT_EQ(LeftAloneTags(), c.leftAlone);
        if (c.kind == 0) {
            EXPECT_EQ(GetTag("INAM"), std::nullopt);
            EXPECT_NE(SetTag("INAM", "henkan"), 0);
            EXPECT_TRUE(ReadBytes(path) == original);
        }
    }
}

// A save writes back what the file had and the values set: no Copyright or
// Rating the file did not hold, and a restore gives the same items back.
TEST(WmaSave, AddsNoAttributeTheFileDidNotHave) {
    TempDir dir;
    for (const char* file : {"multi.wma", "tagged.wma"}) {
        SCOPED_TRACE(file);
        const std::string path = CopyAudio(dir, file);
        const std::set<std::string> before = MutagenItems(path);
        ASSERT_FALSE(before.empty());
        const std::string audio = DecodedAudioDigest(path);
        ASSERT_EQ(LoadTags(path), 0);
        const auto title = GetTag("INAM");
        ASSERT_TRUE(title.has_value());
        ASSERT_EQ(SetTag("INAM", "henkan"), 0);
        ASSERT_EQ(SaveTags(path), 0);

        std::set<std::string> expected;
        for (const std::string& item : before) {
            expected.insert(item == "Title=" + *title ? std::string("Title=henkan") : item);
        }
        EXPECT_EQ(MutagenItems(path), expected);
        EXPECT_EQ(DecodedAudioDigest(path), audio);

        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag("INAM", *title), 0);
        ASSERT_EQ(SaveTags(path), 0);
        EXPECT_EQ(MutagenItems(path), before);
    }
}

} // namespace
} // namespace sorakin::test
