// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion through our real tag library: each value of a field with several
// is converted and recorded on its own, setting the recorded values back gives
// the file back byte for byte, a field that cannot be read is left alone, and
// so is a tag the library does not edit, each with an error line.

#include "conversion/FileConversion.h"
#include "conversion/TagConversion.h"
#include "restore/CRestoreLog.h"
#include "support/AppFixture.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <optional>
#include <vector>

namespace sorakin::test {
namespace {

class RealTagLibraryConversionTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp(REAL_MP3INFP_PATH);
        ASSERT_TRUE(app->tagLibrary.IsLoaded());
        app->restoreLog.BeginEntry();
    }
    // The restore's way: the last record first, each field loaded, set and saved on its own.
    void RestoreRecords(const std::string& path, int count) {
        for (int i = count; i-- > 0;) {
            const restore::CRestoreLog::Record record = app->restoreLog.ReadRecord(1, i);
            ASSERT_FALSE(record.Damaged());
            const std::string field = restore::CRestoreLog::FieldOfTagType(record.type);
            ASSERT_EQ(app->tagLibrary.LoadFile(path), 0);
            ASSERT_EQ(app->tagLibrary.SetValue(field, record.data), 0) << field;
            ASSERT_EQ(app->tagLibrary.Save(path), 0) << field;
        }
    }
    std::optional<std::string> Value(const std::string& path, const std::string& field) {
        std::string value;
        EXPECT_EQ(app->tagLibrary.LoadFile(path), 0);
        return app->tagLibrary.GetValue(field, value) ? std::optional<std::string>(value) : std::nullopt;
    }
};

TEST_F(RealTagLibraryConversionTest, EachValueIsConvertedRecordedAndRestoredApart) {
    const std::string original = ReadDataFile("audio/multi.mp3");
    ASSERT_FALSE(original.empty());
    MakeFile("song.mp3", original);
    const std::string path = Work("song.mp3");
    ASSERT_EQ(Value(path, "IART_v2"), "歌手Ａ");
    ASSERT_EQ(Value(path, "IART_v2#2"), "歌手Ｂ");
    ASSERT_EQ(Value(path, "IART_v2#3"), std::nullopt);

    const conversion::TagResult result = conversion::ConvertFileTags(app->Job(), path);
    ASSERT_EQ(result.save, conversion::TagSave::Saved);

    // Both values converted, each on its own, and still two.
    const auto first = Value(path, "IART_v2");
    const auto second = Value(path, "IART_v2#2");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, "歌手Ａ");
    EXPECT_NE(*second, "歌手Ｂ");
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->find("B"), std::string::npos) << *first;
    EXPECT_EQ(Value(path, "IART_v2#3"), std::nullopt);

    // Each value has a record of its own.
    const int count = result.changedFields;
    std::map<std::string, std::string> records;
    for (int i = 0; i < count; ++i) {
        const restore::CRestoreLog::Record record = app->restoreLog.ReadRecord(1, i);
        ASSERT_FALSE(record.Damaged());
        records[restore::CRestoreLog::FieldOfTagType(record.type)] = record.data;
    }
    EXPECT_EQ(records.at("IART_v2"), "歌手Ａ");
    EXPECT_EQ(records.at("IART_v2#2"), "歌手Ｂ");
    EXPECT_EQ(records.at("IART_APE#2"), "歌手Ｂ");
    EXPECT_EQ(records.at("COMP_v2#2"), "作曲家二");

    RestoreRecords(path, count);
    EXPECT_EQ(Value(path, "IART_v2"), "歌手Ａ");
    EXPECT_EQ(Value(path, "IART_v2#2"), "歌手Ｂ");
    EXPECT_TRUE(dir.ReadFile("work/song.mp3") == original) << "the restored file differs from the original";
}

// Files whose restore gives every byte back: legacy bytes (a cut double-byte
// character in ID3v1), APE items in no sorted order, values kept apart.
TEST_F(RealTagLibraryConversionTest, ConvertAndRestoreGiveTheFileBackByteForByte) {
    for (const char* fixture : {"multi.mp3", "legacy.mp3", "unsorted.ape", "all-tags.mp3"}) {
        SCOPED_TRACE(fixture);
        const std::string original = ReadDataFile(std::string("audio/") + fixture);
        ASSERT_FALSE(original.empty());
        const std::string name = std::string("song-") + fixture;
        MakeFile(name, original);
        const int firstRecord = app->restoreLog.RecordCount();
        const conversion::TagResult result = conversion::ConvertFileTags(app->Job(), Work(name));
        ASSERT_EQ(result.save, conversion::TagSave::Saved);
        ASSERT_EQ(firstRecord, 0);
        EXPECT_FALSE(dir.ReadFile("work/" + name) == original);
        RestoreRecords(Work(name), result.changedFields);
        EXPECT_TRUE(dir.ReadFile("work/" + name) == original) << "the restored file differs from the original";
        ASSERT_TRUE(app->restoreLog.DropRecordsFrom(0));
    }
}

TEST_F(RealTagLibraryConversionTest, CommentThatCannotBeReadIsLeftAsItIsWithAnErrorLine) {
    const std::string original = ReadDataFile("audio/comm-nobom.mp3");
    ASSERT_FALSE(original.empty());
    MakeFile("song.mp3", original);
    const std::string path = Work("song.mp3");
    const std::string comment = "COMM" + original.substr(original.find("COMM") + 4, 4 + 2 + 1 + 3 + 2 + 6);
    ASSERT_EQ(comment.size(), 22u);

    bool error = false;
    const conversion::TagResult result = conversion::ConvertFileTags(app->Job(), path, &error);
    EXPECT_EQ(result, (conversion::TagResult{conversion::TagSave::Saved, 1}));
    EXPECT_TRUE(error);
    EXPECT_NE(std::find(page.lines.begin(), page.lines.end(),
                        "[◆エラー]タグ情報の読み出し mp3infp_GetValue() 失敗 : (ICMT_v2)"),
              page.lines.end());
    const std::string converted = dir.ReadFile("work/song.mp3");
    EXPECT_NE(converted.find(comment), std::string::npos) << "the comment frame changed";
    EXPECT_NE(Value(path, "INAM_v2"), "東京の空");
}

// The ID3 chunk of a WAV beside its INFO list, the ID3v2 and ID3v1 tags of a
// TrueAudio file: every one of them converted, and restored byte for byte.
TEST_F(RealTagLibraryConversionTest, TagsBesideTheFormatsUsualOneAreConvertedAndRestored) {
    struct Case {
        const char* fixture;
        std::vector<std::string> converted; // fields that must change
    };
    const Case cases[] = {
        {"id3.wav", {"INAM", "IART", "INAM_v2", "IART_v2", "ICMT_v2"}},
        {"id3.tta", {"INAM_v2", "IART_v2", "ICMT_v2", "INAM_v1", "IART_v1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const std::string original = ReadDataFile(std::string("audio/") + c.fixture);
        ASSERT_FALSE(original.empty());
        const std::string name = std::string("song-") + c.fixture;
        MakeFile(name, original);
        std::map<std::string, std::optional<std::string>> before;
        for (const std::string& field : c.converted) {
            before[field] = Value(Work(name), field);
            ASSERT_TRUE(before[field].has_value()) << field;
        }
        bool error = false;
        const conversion::TagResult result = conversion::ConvertFileTags(app->Job(), Work(name), &error);
        ASSERT_EQ(result.save, conversion::TagSave::Saved);
        EXPECT_FALSE(error);
        for (const std::string& field : c.converted) {
            EXPECT_NE(Value(Work(name), field), before[field]) << field;
        }
        RestoreRecords(Work(name), result.changedFields);
        EXPECT_TRUE(dir.ReadFile("work/" + name) == original) << "the restored file differs from the original";
        ASSERT_TRUE(app->restoreLog.DropRecordsFrom(0));
    }
}

// A tag the library leaves alone is named in an error line with the file and
// why; the file's other tags are still converted.
TEST_F(RealTagLibraryConversionTest, ATagLeftAloneIsNamedWithTheFileAndWhy) {
    std::string wav = ReadDataFile("audio/id3.wav");
    const auto chunk = wav.find("id3 ");
    ASSERT_NE(chunk, std::string::npos);
    wav[chunk + 11] = '\x02'; // an ID3v2.2 tag, which the library does not edit
    struct Case {
        std::string name;
        std::string bytes;
        std::string line;
        conversion::TagSave save;
    };
    const Case cases[] = {
        {"video.ogg", ReadDataFile("audio/multiplex.ogg"),
         "[◆エラー]複数のストリームを持つOggのタグは変換できません : " + Work("video.ogg") + " (Vorbis comment)",
         conversion::TagSave::NothingToSave},
        {"two.spx", ReadDataFile("audio/multiplexed.spx"),
         "[◆エラー]複数のストリームを持つOggのタグは変換できません : " + Work("two.spx") + " (Vorbis comment)",
         conversion::TagSave::NothingToSave},
        {"old-id3.wav", wav, "[◆エラー]この形式のタグは変換できません : " + Work("old-id3.wav") + " (ID3v2)",
         conversion::TagSave::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), 100u);
        MakeFile(c.name, c.bytes);
        page.lines.clear();
        bool error = false;
        const conversion::TagResult result = conversion::ConvertFileTags(app->Job(), Work(c.name), &error);
        EXPECT_EQ(result.save, c.save);
        EXPECT_TRUE(error);
        EXPECT_EQ(std::count(page.lines.begin(), page.lines.end(), c.line), 1) << testing::PrintToString(page.lines);
        if (c.save == conversion::TagSave::NothingToSave) {
            EXPECT_TRUE(dir.ReadFile("work/" + c.name) == c.bytes) << "the file changed";
        } else {
            EXPECT_NE(Value(Work(c.name), "INAM"), "東京の空");
            const std::string written = dir.ReadFile("work/" + c.name);
            EXPECT_EQ(written.substr(written.find("id3 ")), c.bytes.substr(chunk)) << "the ID3 chunk changed";
        }
    }
}

// Files whose title, artist and album carry sort values: with the sort values
// chosen as readings, a field with a kana sort value is written from it, and
// so is the part of the name that holds the field's text; a field with none
// or with a Latin one ("Yonezu, Kenshi") is read by KAKASI, as every field is
// without the choice.
TEST_F(RealTagLibraryConversionTest, KanaSortValuesAreReadingsOnlyWhenChosen) {
    struct Case {
        const char* fixture;
        const char* suffix; // of the field names
        bool titleSorted;
        bool artistSorted;
        bool albumSorted;
    };
    const Case cases[] = {
        {"sort-v23.mp3", "_v2", true, false, true}, {"sort-v24.mp3", "_v2", true, true, false},
        {"sort.flac", "", true, false, true},       {"sort.m4a", "", true, true, true},
        {"sort.wma", "", false, true, true},        {"sort.tta", "", true, false, false},
    };
    app->options.reading.romaji.style = reading::RomajiStyle::Hepburn;
    for (const bool sortTags : {false, true}) {
        app->options.reading.sortTags = sortTags;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.fixture) + (sortTags ? " with sort values" : " without"));
            const std::string extension = std::string(c.fixture).substr(std::string(c.fixture).rfind('.'));
            const std::string name = "米津玄師 - 馬と鹿" + extension;
            std::filesystem::remove_all(WorkFolder());
            std::filesystem::create_directory(WorkFolder());
            MakeFile(name, ReadDataFile("audio/" + std::string(c.fixture)));
            ASSERT_EQ(conversion::ConvertPath(app->Job(), Work(name)), conversion::ItemOutcome::Changed);

            auto expected = [&](bool sorted, const char* reading, const char* text) {
                return sortTags && sorted ? std::string(reading)
                                          : app->converter.Convert(app->options.mode, app->options.reading, text);
            };
            const std::string title = expected(c.titleSorted, "umatoshika", "馬と鹿");
            const std::string artist = expected(c.artistSorted, "yonezukenshi", "米津玄師");
            const std::string newName = artist + " - " + title + extension;
            ASSERT_TRUE(std::filesystem::exists(Work(newName))) << newName;
            EXPECT_EQ(Value(Work(newName), std::string("INAM") + c.suffix), title);
            EXPECT_EQ(Value(Work(newName), std::string("IART") + c.suffix), artist);
            EXPECT_EQ(Value(Work(newName), std::string("IPRD") + c.suffix),
                      expected(c.albumSorted, "mayoeruhitsuji", "迷える羊"));
        }
    }
}

} // namespace
} // namespace sorakin::test
