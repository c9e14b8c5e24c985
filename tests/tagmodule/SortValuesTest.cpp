// SPDX-License-Identifier: GPL-2.0-or-later
// The sort values files keep beside their title, artist and album, read as
// "SORT:" and the field's name: read exactly as the file holds them, absent where
// the file has none, never set.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "support/TestNames.h"

namespace sorakin::test {
namespace {

const std::string kTitleSort = "ウマトシカ";
const std::string kArtistSort = "ヨネヅケンシ";
const std::string kAlbumSort = "マヨエルヒツジ";
const std::string kLatinArtistSort = "Yonezu, Kenshi";

struct SortCase {
    const char* file;
    const char* field;
    std::optional<std::string> value; // nullopt: the file has no sort value there
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.file << " " << c.field;
}

std::string NameOf(const testing::TestParamInfo<SortCase>& p) {
    return IdentifierOf(std::string(p.param.file) + " " + p.param.field);
}

const std::vector<SortCase> kCases{
    // ID3v2.3: TSOT, and the older XSOP (in Latin letters) and XSOA.
    {"sort-v23.mp3", "SORT:INAM_v2", kTitleSort},
    {"sort-v23.mp3", "SORT:IART_v2", kLatinArtistSort},
    {"sort-v23.mp3", "SORT:IPRD_v2", kAlbumSort},
    {"sort-v23.mp3", "SORT:IART_v2#2", std::nullopt},
    {"sort-v23.mp3", "SORT:IART_APE", std::nullopt},
    // ID3v2.4 without TSOA, and an APE tag with an artist sort item.
    {"sort-v24.mp3", "SORT:INAM_v2", kTitleSort},
    {"sort-v24.mp3", "SORT:IART_v2", kArtistSort},
    {"sort-v24.mp3", "SORT:IPRD_v2", std::nullopt},
    {"sort-v24.mp3", "SORT:IART_APE", kArtistSort},
    {"sort-v24.mp3", "SORT:INAM_APE", std::nullopt},
    // Vorbis comment keys without case: "titlesort" and "ALBUMSORT".
    {"sort.flac", "SORT:INAM", kTitleSort},
    {"sort.flac", "SORT:IART", std::nullopt},
    {"sort.flac", "SORT:IPRD", kAlbumSort},
    {"sort.m4a", "SORT:INAM", kTitleSort},
    {"sort.m4a", "SORT:IART", kArtistSort},
    {"sort.m4a", "SORT:IPRD", kAlbumSort},
    {"sort.m4a", "SORT:ICMT", std::nullopt},
    {"sort.wma", "SORT:INAM", std::nullopt},
    {"sort.wma", "SORT:IART", kArtistSort},
    {"sort.wma", "SORT:IPRD", kAlbumSort},
    // APE items "TitleSort" and "ARTISTSORT".
    {"sort.tta", "SORT:INAM", kTitleSort},
    {"sort.tta", "SORT:IART", kLatinArtistSort},
    {"sort.tta", "SORT:IPRD", std::nullopt},
    // Files without sort values.
    {"id3v23.mp3", "SORT:IART_v2", std::nullopt},
    {"tagged.flac", "SORT:IART", std::nullopt},
    {"tagged.m4a", "SORT:IART", std::nullopt},
    {"tagged.wma", "SORT:IART", std::nullopt},
};

class SortValue : public testing::TestWithParam<SortCase> {
protected:
    TempDir m_dir;
};

TEST_P(SortValue, ReadsAsTheFileHoldsIt) {
    const SortCase& c = GetParam();
    ASSERT_EQ(LoadTags(CopyAudio(m_dir, c.file)), 0);
    EXPECT_EQ(GetTag(c.field), c.value);
}

TEST_P(SortValue, CannotBeSet) {
    const SortCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string original = ReadBytes(path);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_NE(SetTag(c.field, "カキカエ"), 0);
    EXPECT_NE(SetTag(c.field, ""), 0);
    EXPECT_EQ(GetTag(c.field), c.value);
    EXPECT_EQ(SaveTags(path), 0);
    EXPECT_TRUE(ReadBytes(path) == original) << "the file changed";
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag(c.field), c.value);
}

INSTANTIATE_TEST_SUITE_P(Files, SortValue, testing::ValuesIn(kCases), NameOf);

// Setting the field a sort value belongs to leaves the sort value as it was.
struct FieldCase {
    const char* file;
    const char* field;
    const char* sortField;
    std::string sortValue;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.file << " " << c.field;
}

std::string FieldNameOf(const testing::TestParamInfo<FieldCase>& p) {
    return IdentifierOf(std::string(p.param.file) + " " + p.param.field);
}

class SortValueBeside : public testing::TestWithParam<FieldCase> {
protected:
    TempDir m_dir;
};

TEST_P(SortValueBeside, StaysWhenItsFieldIsSaved) {
    const FieldCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag(c.field, "umatoshika"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag(c.field), "umatoshika");
    EXPECT_EQ(GetTag(c.sortField), c.sortValue);
}

INSTANTIATE_TEST_SUITE_P(Files, SortValueBeside,
                         testing::Values(FieldCase{"sort-v23.mp3", "INAM_v2", "SORT:INAM_v2", kTitleSort},
                                         FieldCase{"sort-v23.mp3", "IART_v2", "SORT:IART_v2", kLatinArtistSort},
                                         FieldCase{"sort-v24.mp3", "INAM_v2", "SORT:INAM_v2", kTitleSort},
                                         FieldCase{"sort-v24.mp3", "IART_APE", "SORT:IART_APE", kArtistSort},
                                         FieldCase{"sort.flac", "INAM", "SORT:INAM", kTitleSort},
                                         FieldCase{"sort.m4a", "IART", "SORT:IART", kArtistSort},
                                         FieldCase{"sort.wma", "IART", "SORT:IART", kArtistSort},
                                         FieldCase{"sort.tta", "INAM", "SORT:INAM", kTitleSort}),
                         FieldNameOf);

} // namespace
} // namespace sorakin::test
