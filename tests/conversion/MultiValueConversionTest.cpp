// A field with several values, converted through our real tag library: each
// value is converted and recorded on its own, and setting the recorded values
// back gives the file back, its values apart.

#include "conversion/TagConversion.h"
#include "restore/CRestoreLog.h"
#include "support/AppFixture.h"

#include <map>

namespace sorakin::test {
namespace {

class MultiValueConversionTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp(REAL_MP3INFP_PATH);
        ASSERT_TRUE(app->tagLibrary.IsLoaded());
        app->restoreLog.BeginEntry();
    }
    std::optional<std::string> Value(const std::string& path, const std::string& field) {
        std::string value;
        EXPECT_EQ(app->tagLibrary.LoadFile(path), 0);
        return app->tagLibrary.GetValue(field, value) ? std::optional<std::string>(value) : std::nullopt;
    }
};

TEST_F(MultiValueConversionTest, EachValueIsConvertedRecordedAndRestoredApart) {
    const std::string original = ReadDataFile("audio/multi.mp3");
    ASSERT_FALSE(original.empty());
    MakeFile("song.mp3", original);
    const std::string path = Work("song.mp3");
    ASSERT_EQ(Value(path, "IART_v2"), "歌手Ａ");
    ASSERT_EQ(Value(path, "IART_v2#2"), "歌手Ｂ");
    ASSERT_EQ(Value(path, "IART_v2#3"), std::nullopt);

    const TagResult result = ConvertFileTags(app->Job(), path);
    ASSERT_EQ(result.save, TagSave::Saved);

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
        const CRestoreLog::Record record = app->restoreLog.ReadRecord(1, i);
        ASSERT_FALSE(record.Damaged());
        records[CRestoreLog::FieldOfTagType(record.type)] = record.data;
    }
    EXPECT_EQ(records.at("IART_v2"), "歌手Ａ");
    EXPECT_EQ(records.at("IART_v2#2"), "歌手Ｂ");
    EXPECT_EQ(records.at("IART_APE#2"), "歌手Ｂ");
    EXPECT_EQ(records.at("COMP_v2#2"), "作曲家二");

    // The restore's way: the last record first, each field loaded, set and saved on its own.
    for (int i = count; i-- > 0;) {
        const CRestoreLog::Record record = app->restoreLog.ReadRecord(1, i);
        const std::string field = CRestoreLog::FieldOfTagType(record.type);
        ASSERT_EQ(app->tagLibrary.LoadFile(path), 0);
        ASSERT_EQ(app->tagLibrary.SetValue(field, record.data), 0) << field;
        ASSERT_EQ(app->tagLibrary.Save(path), 0) << field;
    }
    EXPECT_EQ(Value(path, "IART_v2"), "歌手Ａ");
    EXPECT_EQ(Value(path, "IART_v2#2"), "歌手Ｂ");
    EXPECT_TRUE(dir.ReadFile("work/song.mp3") == original) << "the restored file differs from the original";
}

} // namespace
} // namespace sorakin::test
