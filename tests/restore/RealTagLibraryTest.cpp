// SPDX-License-Identifier: GPL-2.0-or-later
// Music files with Japanese tags and names, converted and restored through our
// real tag library: every field's value and the name come back.

#include "support/AppFixture.h"

#include <map>

#include "conversion/TagConversion.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"

namespace sorakin::test {
namespace {

// Each audio fixture goes through one full round with the real tag library: its fields are read,
// the file is converted, the fields are checked for a change, and after the restore they are read
// again and compared with the first reading. The fields are compared as the library returns them,
// not as file bytes. All rounds share one application and one work folder, so each has to leave
// the folder free for the next.
class RealTagLibraryTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp(REAL_MP3INFP_PATH);
        // A failure here keeps the test body from running without the library.
        ASSERT_TRUE(app->tagLibrary.IsLoaded());
    }
    // Every field of the file's kind, as the library reads it.
    std::map<std::string, std::string> Fields(const std::string& path) {
        std::map<std::string, std::string> fields;
        // Loading comes first, because the kind and the values asked for below are those of the
        // loaded file.
        EXPECT_EQ(app->tagLibrary.LoadFile(path), 0);
        for (const std::string& field : conversion::TagFieldsForKind(app->tagLibrary.GetType())) {
            std::string value;
            // A field the library does not give is left out, so comparing two maps also notices a
            // field that appears or disappears.
            if (app->tagLibrary.GetValue(field, value)) {
                fields[field] = value;
            }
        }
        return fields;
    }
};

TEST_F(RealTagLibraryTest, ConvertAndRestoreGiveEveryValueBack) {
    for (const char* fixture : {"audio/all-tags.mp3", "audio/id3v23.mp3", "audio/legacy.mp3", "audio/tagged.ogg",
                                "audio/tagged.m4a", "audio/info.wav", "audio/tagged.wma", "audio/tagged.ape"}) {
        SCOPED_TRACE(fixture);
        const std::string original = ReadDataFile(fixture);
        ASSERT_FALSE(original.empty());
        const std::string extension = std::filesystem::path(fixture).extension().string();
        const std::string name = "東京の空" + extension;
        MakeFile(name, original);
        const auto before = Fields(Work(name));
        // With no fields at all, the comparison after the restore would hold without proving
        // anything.
        ASSERT_FALSE(before.empty());
        // Lines of earlier rounds would otherwise satisfy the check for a tag line below.
        page.lines.clear();

        jobs::JobOutcome job = DropWorker(app->Job(), {Work(name)});
        EXPECT_TRUE(job.changed);
        EXPECT_EQ(job.failedItems, 0);
        const std::string converted = "toukyou no sora" + extension;
        ASSERT_TRUE(WorkExists(converted));
        EXPECT_NE(Fields(Work(converted)), before);
        EXPECT_GE(std::count_if(page.lines.begin(), page.lines.end(),
                                [](const std::string& line) { return line.starts_with("\tタグ：("); }),
                  1);

        jobs::RestoreOutcome restore = RestoreThreadProc(app->Job());
        EXPECT_FALSE(restore.aborted);
        EXPECT_EQ(restore.failedRecords, 0);
        ASSERT_TRUE(WorkExists(name));
        EXPECT_EQ(Fields(Work(name)), before);
        // The three mp3 fixtures use the same name, so the file is removed before the next round.
        std::filesystem::remove(Work(name));
    }
}

} // namespace
} // namespace sorakin::test
