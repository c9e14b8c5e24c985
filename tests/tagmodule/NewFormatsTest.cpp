// SPDX-License-Identifier: GPL-2.0-or-later
// The formats read through a Vorbis comment (FLAC, Opus, FLAC in Ogg, Speex),
// an APEv2 tag at the end (WavPack, Musepack, TrueAudio), an ID3 chunk (AIFF)
// and an INFO list (AVI): what they read, a convert and its restore, fields
// written more than once, and files of these names that are no kind of ours.

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "support/TestNames.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

const char* const kTitle = "雨のち晴れ 〜Remix〜";

// Every field name of the kind, each followed by a few further value positions.
std::vector<std::string> FieldNames(int kind) {
    std::vector<std::string> base;
    switch (kind) {
    case 1:
        base = {"INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2", "IGNR_v2", "ICOP_v2",
                "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"};
        break;
    case 3:
        base = {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};
        break;
    case 4:
        base = {"INAM", "IART", "ICMT", "ICOP", "FILE"};
        break;
    default:
        base = {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK"};
        break;
    }
    std::vector<std::string> names;
    for (const auto& field : base) {
        names.push_back(field);
        for (int position = 2; position <= 4; ++position) {
            names.push_back(field + "#" + std::to_string(position));
        }
    }
    return names;
}

std::map<std::string, std::string> PresentFields() {
    std::map<std::string, std::string> values;
    for (const auto& field : FieldNames(mp3infp_GetType())) {
        if (auto value = GetTag(field)) {
            values[field] = *value;
        }
    }
    return values;
}

enum class Restore { Bytes, Values };

struct FormatCase {
    const char* file;
    int kind;
    const char* titleField;
    bool twoArtists; // the fixture holds ARTIST twice
    Restore restore;
    const char* title = kTitle;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.file;
}

const FormatCase kFormats[] = {
    {"tagged.flac", 7, "INAM", true, Restore::Bytes},
    {"no-padding.flac", 7, "INAM", true, Restore::Bytes},
    {"tagged.oga", 7, "INAM", true, Restore::Values},
    {"tagged.opus", 7, "INAM", true, Restore::Values},
    {"tagged.spx", 7, "INAM", true, Restore::Values},
    {"tagged.wv", 8, "INAM", false, Restore::Bytes},
    {"tagged.mpc", 8, "INAM", false, Restore::Bytes},
    {"tagged.tta", 8, "INAM", false, Restore::Bytes},
    {"tagged.aiff", 1, "INAM_v2", false, Restore::Bytes},
    {"tagged.avi", 3, "INAM", false, Restore::Values},
    // CP932 has no U+301C: a legacy header holds the full-width tilde.
    {"tagged.vqf", 4, "INAM", false, Restore::Bytes, "雨のち晴れ ～Remix～"},
};

class NewFormat : public testing::TestWithParam<FormatCase> {
protected:
    TempDir m_dir;
};

TEST_P(NewFormat, ReadsItsKindAndValues) {
    const FormatCase& c = GetParam();
    ASSERT_EQ(LoadTags(CopyAudio(m_dir, c.file)), 0);
    EXPECT_EQ(mp3infp_GetType(), c.kind);
    EXPECT_EQ(GetTag(c.titleField), c.title);
    const std::string artist = c.kind == 1 ? "IART_v2" : "IART";
    EXPECT_EQ(GetTag(artist), "歌手Ａ");
    EXPECT_EQ(GetTag(artist + "#2"), c.twoArtists ? std::optional<std::string>("歌手Ｂ") : std::nullopt);
    EXPECT_EQ(GetTag(artist + "#3"), std::nullopt);
}

// Every value is converted and saved, then set back as a restore does: the file
// reads as before, and where promised it is the same bytes.
TEST_P(NewFormat, ConvertAndRestoreGiveEveryValueBack) {
    const FormatCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string original = ReadBytes(path);
    ASSERT_EQ(LoadTags(path), 0);
    const auto before = PresentFields();
    ASSERT_GE(before.size(), 5u);

    std::map<std::string, std::string> converted;
    for (const auto& [field, value] : before) {
        converted[field] = "henkan " + field;
        ASSERT_EQ(SetTag(field, converted[field]), 0) << field;
    }
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(PresentFields(), converted);
    EXPECT_TRUE(ReadBytes(path) != original);

    // The restore sets one record at a time, each on a freshly loaded file.
    for (const auto& [field, value] : before) {
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(field, value), 0) << field;
        ASSERT_EQ(SaveTags(path), 0) << field;
    }
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(PresentFields(), before);
    if (c.restore == Restore::Bytes) {
        EXPECT_TRUE(ReadBytes(path) == original) << "the restored file differs from the original";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, NewFormat, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& p) { return IdentifierOf(p.param.file); });

// A Vorbis comment's repeated field: each value is a field of its own, written
// back as a line of its own in its place.
class RepeatedVorbisField : public testing::TestWithParam<const char*> {
protected:
    TempDir m_dir;
};

TEST_P(RepeatedVorbisField, EachValueIsSetOnItsOwn) {
    const std::string path = CopyAudio(m_dir, GetParam());
    ASSERT_EQ(LoadTags(path), 0);
    const auto first = GetTag("IART");
    const auto title = GetTag("INAM");
    ASSERT_TRUE(first.has_value());
    const bool hadSecond = GetTag("IART#2").has_value();
    EXPECT_NE(SetTag(hadSecond ? "IART#4" : "IART#3", "no value before it"), 0);
    ASSERT_EQ(SetTag("IART#2", "kashu B"), 0);
    ASSERT_EQ(SetTag("IART#3", "kashu C"), 0);
    ASSERT_EQ(SaveTags(path), 0);

    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("IART"), first);
    EXPECT_EQ(GetTag("IART#2"), "kashu B");
    EXPECT_EQ(GetTag("IART#3"), "kashu C");
    EXPECT_EQ(GetTag("INAM"), title);

    // A value with more after it is not emptied (the others would change names); the last one is.
    EXPECT_NE(SetTag("IART#2", ""), 0);
    ASSERT_EQ(SetTag("IART#3", ""), 0);
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("IART"), first);
    EXPECT_EQ(GetTag("IART#2"), "kashu B");
    EXPECT_EQ(GetTag("IART#3"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EveryVorbisComment, RepeatedVorbisField,
                         testing::Values("tagged.flac", "tagged.oga", "tagged.opus", "tagged.spx", "tagged.ogg"),
                         [](const testing::TestParamInfo<const char*>& p) { return IdentifierOf(p.param); });

TEST(FlacComment, KeepsItsLinesInOrderAndTheFileItsSize) {
    TempDir dir;
    const std::string path = CopyAudio(dir, "tagged.flac");
    const std::size_t size = ReadBytes(path).size();
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("IART#2", "kashu B"), 0);
    ASSERT_EQ(SetTag("INAM", "ame nochi hare ~ Remix ~ and a longer title"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    const std::string bytes = ReadBytes(path);
    // The padding block took up the difference.
    EXPECT_EQ(bytes.size(), size);
    const auto title = bytes.find("TITLE=ame nochi hare");
    const auto first = bytes.find("ARTIST=歌手Ａ");
    const auto second = bytes.find("ARTIST=kashu B");
    const auto album = bytes.find("ALBUM=");
    ASSERT_NE(title, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(title < first && first < second && second < album);
}

// The content decides between FLAC and FLAC in Ogg, and among Ogg's codecs.
TEST(NewFormatNames, OggStreamsAreReadWhateverTheirOggName) {
    TempDir dir;
    for (const auto& [fixture, copy] :
         std::vector<std::pair<std::string, std::string>>{{"tagged.oga", "ogg-inside.flac"},
                                                          {"tagged.opus", "opus-inside.ogg"},
                                                          {"tagged.spx", "speex-inside.oga"}}) {
        SCOPED_TRACE(copy);
        const std::string path = CopyAudio(dir, fixture, copy);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(mp3infp_GetType(), 7);
        EXPECT_EQ(GetTag("IART#2"), "歌手Ｂ");
        ASSERT_EQ(SetTag("INAM", "ame nochi hare"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag("INAM"), "ame nochi hare");
    }
}

std::string OggPage(const std::string& packet) {
    std::string page("OggS\0\x02", 6);
    page += std::string(8 + 4 + 4 + 4, '\0');
    page += static_cast<char>(1);
    page += static_cast<char>(packet.size());
    return page + packet;
}

struct OtherCase {
    const char* name;
    std::string bytes;
    const char* leftAlone = ""; // the tags the library names as left alone
};

// Files of our names whose content is of a kind we do not read load as files of
// no music kind (naming an audio stream's comment they leave alone); a file of a
// kind we read that is broken fails to load.
TEST(NewFormatNames, OtherKindsLoadWithKindZeroAndBrokenOnesFail) {
    TempDir dir;
    const auto fixture = [](const char* name) { return ReadBytes(DataPath(std::string("audio/") + name)); };
    const std::vector<OtherCase> others{
        {"rf64.wav", std::string("RF64\xff\xff\xff\xffWAVEds64", 16) + std::string(40, '\0')},
        {"theora.ogg", OggPage(std::string("\x80theora", 7) + std::string(40, '\0'))},
        {"empty-flac.oga",
         OggPage(std::string("\x7f"
                             "FLAC\x01\x00\x00\x00",
                             9)),
         "layout:Vorbis comment\n"},
        {"old-mapping.oga", OggPage("fLaC"), "layout:Vorbis comment\n"},
        {"bw64.avi", std::string("BW64\xff\xff\xff\xff", 8) + std::string(40, '\0')},
    };
    for (const OtherCase& c : others) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        WriteBytes(path, c.bytes);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(mp3infp_GetType(), 0);
        EXPECT_NE(SetTag("INAM", "x"), 0);
        char* leftAlone = nullptr;
        ASSERT_EQ(mp3infp_GetLeftAloneTags(&leftAlone), 0);
        EXPECT_STREQ(leftAlone, c.leftAlone);
    }
    const std::vector<OtherCase> broken{
        {"cut.flac", fixture("tagged.flac").substr(0, 30)}, {"marker-only.flac", "fLaC"},
        {"cut.opus", fixture("tagged.opus").substr(0, 50)}, {"cut.oga", fixture("tagged.oga").substr(0, 60)},
        {"cut.wv", fixture("tagged.wv").substr(0, 20)},     {"text.mpc", "MPCK but nothing else"},
        {"cut.tta", fixture("tagged.tta").substr(0, 10)},   {"cut.aiff", fixture("tagged.aiff").substr(0, 30)},
        {"cut.avi", fixture("tagged.avi").substr(0, 40)},   {"wave-named.avi", fixture("info.wav")},
        {"cut.vqf", fixture("tagged.vqf").substr(0, 40)},   {"no-marker.vqf", std::string("TWIN97012000\0\0\0\0", 16)},
    };
    for (const OtherCase& c : broken) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        WriteBytes(path, c.bytes);
        EXPECT_NE(LoadTags(path), 0);
        EXPECT_NE(SaveTags(path), 0);
        EXPECT_TRUE(ReadBytes(path) == c.bytes);
    }
}

} // namespace
} // namespace sorakin::test
