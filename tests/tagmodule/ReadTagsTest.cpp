// SPDX-License-Identifier: GPL-2.0-or-later
// Reading: every kind's fields from real files, legacy CP932 bytes, absent fields.

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "support/TestNames.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

// One row of the read tests: the fixture to load, the kind the module must report for it, and one
// field with the value it must give. The rows are plain aggregates written by position, so a
// member added or moved here shifts the meaning of each row in the suites below.
struct FieldCase {
    // The bare file name. The test puts "audio/" in front of it, while the printed case and the
    // test name use it as it stands.
    const char* file;
    // What mp3infp_GetType() must return once the file is loaded. In the rows below, .mp3 and .rmp
    // files share 1, and the others are 2 for .wav, 5 for .wma, 7 for .ogg, 8 for .ape and 9 for
    // .m4a.
    int kind;
    // For kind 1 the suffix picks the tag to read from: _v1, _v2, _rmp or _APE. The rows of the
    // other kinds use bare names, apart from one that expects a suffixed name to find nothing.
    const char* field;
    // An empty optional means the field must be absent, which is not the same as a field holding
    // an empty string.
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in FieldCase's namespace.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.file << " " << c.field;
}

// The file and the field, as a test name: "id3v23_mp3_INAM_v2".
std::string NameOf(const testing::TestParamInfo<FieldCase>& p) {
    // GoogleTest accepts only letters, digits and underscores in these names, and no name twice
    // within one suite. The kind and the expected value are not part of the name, so the same file
    // and field may appear only once per instantiation.
    return IdentifierOf(std::string(p.param.file) + " " + p.param.field);
}

// Needs no temporary directory, unlike the fixtures of the saving tests: the cases only read, so
// they load the files where they lie.
class ReadTags : public testing::TestWithParam<FieldCase> {};

TEST_P(ReadTags, FieldReadsAsWritten) {
    const FieldCase& c = GetParam();
    // The calls after this take no path and answer for the file loaded last, so a failed load has
    // to end the case here.
    ASSERT_EQ(LoadTags(DataPath(std::string("audio/") + c.file)), 0);
    // Checked for absent fields too, so that a file taken for another kind cannot pass merely
    // because its field is missing.
    EXPECT_EQ(mp3infp_GetType(), c.kind);
    // Compares two optionals: both empty, or both holding the same bytes.
    EXPECT_EQ(GetTag(c.field), c.expected);
}

const std::string kTitle = "東京の空";
const std::string kArtist = "ひらがなとカタカナ";
// Half-width katakana, which must come back as such: the comparison is by bytes, so folding them
// to full width would fail.
const std::string kAlbum = "ﾊﾝｶｸｶﾀｶﾅ";
// A lone line feed. The RIFF rows spell the comment out instead, because there it is expected with
// "\r\n".
const std::string kComment = "一行目\n二行目";
// The spaces at both ends are part of the value, so a reader that trims fails.
const std::string kGenre = " 空白付き ";
const std::nullopt_t kAbsent = std::nullopt;

// "3/12" shows that the track field is passed on as text, with the total left in.
INSTANTIATE_TEST_SUITE_P(
    Mp3Id3v2, ReadTags,
    testing::Values(FieldCase{"id3v23.mp3", 1, "INAM_v2", kTitle}, FieldCase{"id3v23.mp3", 1, "IART_v2", kArtist},
                    FieldCase{"id3v23.mp3", 1, "IPRD_v2", kAlbum}, FieldCase{"id3v23.mp3", 1, "ICMT_v2", kComment},
                    FieldCase{"id3v23.mp3", 1, "IGNR_v2", kGenre}, FieldCase{"id3v23.mp3", 1, "ICOP_v2", "著作権者"},
                    FieldCase{"id3v23.mp3", 1, "ISFT_v2", "エンコーダ"},
                    FieldCase{"id3v23.mp3", 1, "COMP_v2", "作曲家"},
                    FieldCase{"id3v23.mp3", 1, "OART_v2", "原曲の歌手"},
                    FieldCase{"id3v23.mp3", 1, "ENC2_v2", "エンコードした人"},
                    FieldCase{"id3v23.mp3", 1, "TRACK_v2", "3/12"},
                    // The file has neither ID3v1 nor APE.
                    FieldCase{"id3v23.mp3", 1, "INAM_v1", kAbsent}, FieldCase{"id3v23.mp3", 1, "INAM_APE", kAbsent},
                    FieldCase{"id3v23.mp3", 1, "INAM_rmp", kAbsent}, FieldCase{"plain.mp3", 1, "INAM_v2", kAbsent}),
    NameOf);

// The three titles differ, so a field answered from the wrong tag shows. TRACK_v2 must stay absent
// although TRACK_APE gives "7": one tag does not stand in for another.
INSTANTIATE_TEST_SUITE_P(Mp3AllFlavours, ReadTags,
                         testing::Values(FieldCase{"all-tags.mp3", 1, "INAM_v1", "一番目の題名"},
                                         FieldCase{"all-tags.mp3", 1, "INAM_v2", "二番目の題名"},
                                         FieldCase{"all-tags.mp3", 1, "INAM_APE", "エイプの題名"},
                                         FieldCase{"all-tags.mp3", 1, "IART_v1", "ｱｰﾃｨｽﾄ"},
                                         FieldCase{"all-tags.mp3", 1, "IART_APE", "エイプの歌手"},
                                         FieldCase{"all-tags.mp3", 1, "ICMT_v1", "コメント"},
                                         FieldCase{"all-tags.mp3", 1, "ICMT_APE", kComment},
                                         FieldCase{"all-tags.mp3", 1, "IGNR_APE", kGenre},
                                         FieldCase{"all-tags.mp3", 1, "TRACK_APE", "7"},
                                         FieldCase{"all-tags.mp3", 1, "TRACK_v2", kAbsent}),
                         NameOf);

// CP932 bytes in ID3v1 and in ID3v2 frames marked Latin-1.
INSTANTIATE_TEST_SUITE_P(Mp3Legacy, ReadTags,
                         testing::Values(FieldCase{"legacy.mp3", 1, "INAM_v2", "日本語のタイトル"},
                                         FieldCase{"legacy.mp3", 1, "IART_v2", "ｶﾀｶﾅｱｰﾃｨｽﾄ"},
                                         // 0x5C trail bytes and characters only CP932 has.
                                         FieldCase{"legacy.mp3", 1, "ICMT_v2", "ソフト表示～①"},
                                         FieldCase{"legacy.mp3", 1, "IGNR_v2", "Pop"},
                                         FieldCase{"legacy.mp3", 1, "ICOP_v2", "著作権"},
                                         FieldCase{"legacy.mp3", 1, "INAM_v1", "日本語"},
                                         FieldCase{"legacy.mp3", 1, "IART_v1", "ｶﾀｶﾅ"},
                                         // A character its writer cut in half at byte 30: its lead
                                         // byte (0x92) shows as U+F792, which sets it back.
                                         FieldCase{"legacy.mp3", 1, "IPRD_v1", "アルバム名前長い長い長い長いｱ\uF792"},
                                         // ID3v1.0: the comment takes all 30 bytes.
                                         FieldCase{"legacy.mp3", 1, "ICMT_v1", "ソ表～①"}),
                         NameOf);

// As players read them: the first of two tags; the tag of a file with junk before its first frame.
INSTANTIATE_TEST_SUITE_P(Mp3AsPlayersReadIt, ReadTags,
                         testing::Values(FieldCase{"two-tags.mp3", 1, "INAM_v2", kTitle},
                                         FieldCase{"junk.mp3", 1, "INAM_v2", kTitle},
                                         FieldCase{"unsync.mp3", 1, "IART_v2", kArtist},
                                         FieldCase{"nopad.mp3", 1, "ICMT_v2", "一行目\n二行目"}),
                         NameOf);

// The INFO list is reached through the _rmp fields alone: INAM_v2 is absent here although INAM_rmp
// holds a title.
INSTANTIATE_TEST_SUITE_P(RiffMpeg, ReadTags,
                         testing::Values(FieldCase{"riff.rmp", 1, "INAM_rmp", kTitle},
                                         FieldCase{"riff.rmp", 1, "IART_rmp", kArtist},
                                         FieldCase{"riff.rmp", 1, "ICMT_rmp", "一行目\r\n二行目"},
                                         FieldCase{"riff.rmp", 1, "IENG_rmp", "技術者"},
                                         FieldCase{"riff.rmp", 1, "IPRD_rmp", kAbsent},
                                         FieldCase{"riff.rmp", 1, "INAM_v2", kAbsent}),
                         NameOf);

// The last two rows cover both ways to be absent: a file without the value, and an ID3v2 field
// name that must not fall back to the INFO title.
INSTANTIATE_TEST_SUITE_P(
    Wav, ReadTags,
    testing::Values(FieldCase{"info.wav", 2, "INAM", kTitle}, FieldCase{"info.wav", 2, "IART", kArtist},
                    FieldCase{"info.wav", 2, "IPRD", kAlbum}, FieldCase{"info.wav", 2, "ICMT", "一行目\r\n二行目"},
                    FieldCase{"info.wav", 2, "ICRD", "2001-02-03"}, FieldCase{"info.wav", 2, "IGNR", kGenre},
                    FieldCase{"info.wav", 2, "ICOP", "著作権"}, FieldCase{"info.wav", 2, "ISFT", "ソフト"},
                    FieldCase{"info.wav", 2, "ISRC", "提供元"}, FieldCase{"info.wav", 2, "IENG", "技術者"},
                    FieldCase{"plain.wav", 2, "INAM", kAbsent}, FieldCase{"info.wav", 2, "INAM_v2", kAbsent}),
    NameOf);

// Here the comment keeps its lone line feed, unlike the INFO lists above.
INSTANTIATE_TEST_SUITE_P(
    Wma, ReadTags,
    testing::Values(FieldCase{"tagged.wma", 5, "INAM", kTitle}, FieldCase{"tagged.wma", 5, "IART", kArtist},
                    FieldCase{"tagged.wma", 5, "IPRD", kAlbum}, FieldCase{"tagged.wma", 5, "ICMT", kComment},
                    FieldCase{"tagged.wma", 5, "ICRD", "2001"}, FieldCase{"tagged.wma", 5, "IGNR", kGenre},
                    FieldCase{"tagged.wma", 5, "TRACK", "4"}, FieldCase{"tagged.wma", 5, "ICOP", "著作権"}),
    NameOf);

// ICOP reads as absent for this kind, while the WMA file gives a value under the same name.
INSTANTIATE_TEST_SUITE_P(
    Ogg, ReadTags,
    testing::Values(FieldCase{"tagged.ogg", 7, "INAM", kTitle}, FieldCase{"tagged.ogg", 7, "IART", kArtist},
                    FieldCase{"tagged.ogg", 7, "IPRD", kAlbum}, FieldCase{"tagged.ogg", 7, "ICMT", kComment},
                    FieldCase{"tagged.ogg", 7, "ICRD", "2001"}, FieldCase{"tagged.ogg", 7, "IGNR", kGenre},
                    FieldCase{"tagged.ogg", 7, "TRACK", "4"}, FieldCase{"tagged.ogg", 7, "ICOP", kAbsent}),
    NameOf);

// The title is plain INAM in this kind, where an MP3 file's APE title is INAM_APE.
INSTANTIATE_TEST_SUITE_P(
    Ape, ReadTags,
    testing::Values(FieldCase{"tagged.ape", 8, "INAM", kTitle}, FieldCase{"tagged.ape", 8, "IART", kArtist},
                    FieldCase{"tagged.ape", 8, "IPRD", kAlbum}, FieldCase{"tagged.ape", 8, "ICMT", kComment},
                    FieldCase{"tagged.ape", 8, "ICRD", "2001"}, FieldCase{"tagged.ape", 8, "IGNR", kGenre},
                    FieldCase{"tagged.ape", 8, "TRACK", "2"}),
    NameOf);

// IGRP and COMPOSER are read only from this kind here. TOOL has no value in this file and must
// come back absent, not as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Mp4, ReadTags,
    testing::Values(FieldCase{"tagged.m4a", 9, "INAM", kTitle}, FieldCase{"tagged.m4a", 9, "IART", kArtist},
                    FieldCase{"tagged.m4a", 9, "IPRD", kAlbum}, FieldCase{"tagged.m4a", 9, "ICMT", kComment},
                    FieldCase{"tagged.m4a", 9, "ICRD", "2001"}, FieldCase{"tagged.m4a", 9, "IGNR", kGenre},
                    FieldCase{"tagged.m4a", 9, "IGRP", "グループ"}, FieldCase{"tagged.m4a", 9, "COMPOSER", "作曲家"},
                    FieldCase{"tagged.m4a", 9, "TOOL", kAbsent}),
    NameOf);

} // namespace
} // namespace sorakin::test
