// SPDX-License-Identifier: GPL-2.0-or-later
// Saving: a set field reads back, every other field and the audio stay as they
// were, and setting the old value again gives the file's bytes back.

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "support/TestNames.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

const std::vector<std::string> kMp3Fields{"INAM_v1",  "INAM_v2",  "INAM_rmp", "INAM_APE", "IART_v1",  "IART_v2",
                                          "IART_rmp", "IART_APE", "IPRD_v1",  "IPRD_v2",  "IPRD_rmp", "IPRD_APE",
                                          "ICMT_v1",  "ICMT_v2",  "ICMT_rmp", "ICMT_APE", "IGNR_v2",  "IGNR_rmp",
                                          "IGNR_APE", "ICOP_v2",  "ICOP_rmp", "ISFT_v2",  "ISFT_rmp", "COMP_v2",
                                          "OART_v2",  "ENC2_v2",  "ISRC_rmp", "IENG_rmp", "TRACK_v2", "TRACK_APE"};
const std::vector<std::string> kWavFields{"INAM", "IART", "IPRD", "ICMT", "ICRD",
                                          "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};
const std::vector<std::string> kWmaFields{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK", "ICOP"};
const std::vector<std::string> kOggApeFields{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK"};
const std::vector<std::string> kMp4Fields{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "IGRP", "COMPOSER", "TOOL"};

const std::vector<std::string>& FieldsOfKind(int kind) {
    static const std::vector<std::string> none;
    switch (kind) {
    case 1:
        return kMp3Fields;
    case 2:
        return kWavFields;
    case 5:
        return kWmaFields;
    case 7:
    case 8:
        return kOggApeFields;
    case 9:
        return kMp4Fields;
    default:
        return none;
    }
}

std::map<std::string, std::optional<std::string>> AllFields() {
    std::map<std::string, std::optional<std::string>> values;
    for (const auto& field : FieldsOfKind(mp3infp_GetType())) {
        values[field] = GetTag(field);
    }
    return values;
}

// What the file is byte for byte after the old value was set back: the original
// (our own writers: ID3, APE, RIFF INFO, the MP4 item list); the original as
// TagLib saves it unchanged (it renders ASF headers and Vorbis comments anew).
enum class Restored { Original, AsTagLibSavesIt };

struct SaveCase {
    const char* file;
    const char* field;
    const char* newValue;
    Restored restored = Restored::Original;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.file << " " << c.field;
}

// The file and the field, as a test name: "id3v23_mp3_INAM_v2".
std::string NameOf(const testing::TestParamInfo<SaveCase>& p) {
    return IdentifierOf(std::string(p.param.file) + " " + p.param.field);
}

class SavedTags : public testing::TestWithParam<SaveCase> {
protected:
    TempDir m_dir;
};

// The conversion's path: a new value is set and saved; then the restore's path:
// the file is loaded afresh, the old value set and saved.
TEST_P(SavedTags, SetValueIsSavedAndOldValueRestoresTheBytes) {
    const SaveCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string original = ReadBytes(path);
    const std::string audio = AudioPayload(path);
    ASSERT_FALSE(audio.empty());

    ASSERT_EQ(LoadTags(path), 0);
    auto expected = AllFields();
    const std::optional<std::string> old = GetTag(c.field);
    ASSERT_TRUE(old.has_value());
    ASSERT_EQ(SetTag(c.field, c.newValue), 0);
    EXPECT_EQ(GetTag(c.field), c.newValue);
    ASSERT_EQ(SaveTags(path), 0);

    ASSERT_EQ(LoadTags(path), 0);
    expected[c.field] = c.newValue;
    EXPECT_EQ(AllFields(), expected);
    EXPECT_EQ(AudioPayload(path), audio);

    ASSERT_EQ(SetTag(c.field, *old), 0);
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    expected[c.field] = old;
    EXPECT_EQ(AllFields(), expected);
    EXPECT_EQ(AudioPayload(path), audio);
    std::string reference = original;
    if (c.restored == Restored::AsTagLibSavesIt) {
        const std::string copy = CopyAudio(m_dir, c.file, std::string("same-") + c.file);
        ASSERT_EQ(LoadTags(copy), 0);
        ASSERT_EQ(SetTag(c.field, *old), 0);
        ASSERT_EQ(SaveTags(copy), 0);
        reference = ReadBytes(copy);
    }
    EXPECT_TRUE(ReadBytes(path) == reference) << "the restored file differs from the original";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, SavedTags,
    testing::Values(
        SaveCase{"id3v23.mp3", "INAM_v2", "toukyou no sora"}, SaveCase{"id3v23.mp3", "ICMT_v2", "ichigyoume\nnigyoume"},
        SaveCase{"id3v23.mp3", "IGNR_v2", " kuuhaku tsuki "}, SaveCase{"id3v23.mp3", "ENC2_v2", "ｴﾝｺｰﾄﾞ"},
        SaveCase{"all-tags.mp3", "INAM_v1", "ichibanme no daimei"}, SaveCase{"all-tags.mp3", "ICMT_v1", " komento "},
        SaveCase{"all-tags.mp3", "INAM_v2", "nibanme no daimei"},
        SaveCase{"all-tags.mp3", "INAM_APE", "eipu no daimei"}, SaveCase{"all-tags.mp3", "TRACK_APE", "8"},
        SaveCase{"legacy.mp3", "INAM_v2", "nihongo no taitoru"}, SaveCase{"legacy.mp3", "ICMT_v2", "ｿﾌﾄ表示"},
        SaveCase{"legacy.mp3", "IART_v1", "katakana"}, SaveCase{"legacy.mp3", "ICMT_v1", "so hyou"},
        // A tag with no room grows for the new value and comes back to its old size;
        // an unsynchronised tag stays unsynchronised.
        SaveCase{"nopad.mp3", "INAM_v2", "toukyou no sora"}, SaveCase{"nopad.mp3", "ICMT_v2", "ichi"},
        SaveCase{"unsync.mp3", "INAM_v2", "toukyou no sora"}, SaveCase{"unsync.mp3", "ICMT_v2", "ichigyoume"},
        // The first of two tags, and a tag with junk before the first frame, as players read them.
        SaveCase{"two-tags.mp3", "INAM_v2", "toukyou no sora"},
        // Next to a comment that cannot be read, which keeps its bytes.
        SaveCase{"comm-nobom.mp3", "INAM_v2", "toukyou no sora"}, SaveCase{"junk.mp3", "INAM_v2", "toukyou no sora"},
        SaveCase{"riff.rmp", "INAM_rmp", "toukyou no sora"}, SaveCase{"riff.rmp", "ICMT_rmp", "ichi\r\nni"},
        SaveCase{"info.wav", "INAM", "toukyou no sora"}, SaveCase{"info.wav", "IGNR", " kuuhaku "},
        SaveCase{"info.wav", "IENG", "gijutsusha no namae ga nagai"},
        SaveCase{"tagged.wma", "INAM", "toukyou no sora", Restored::AsTagLibSavesIt},
        SaveCase{"tagged.wma", "IPRD", "hankaku katakana", Restored::AsTagLibSavesIt},
        SaveCase{"tagged.wma", "ICMT", "ichi\nni", Restored::AsTagLibSavesIt},
        SaveCase{"tagged.ogg", "INAM", "toukyou no sora", Restored::AsTagLibSavesIt},
        SaveCase{"tagged.ogg", "IGNR", "kuuhaku", Restored::AsTagLibSavesIt},
        SaveCase{"tagged.ape", "INAM", "toukyou no sora"}, SaveCase{"tagged.ape", "ICMT", "ichi\nni"},
        SaveCase{"tagged.m4a", "INAM", "toukyou no sora"}, SaveCase{"tagged.m4a", "COMPOSER", "sakkyokuka"}),
    NameOf);

} // namespace
} // namespace sorakin::test
