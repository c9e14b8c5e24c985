// SPDX-License-Identifier: GPL-2.0-or-later
// A conversion and its restore at the bottom of a folder chain whose full path
// is longer than PATH_MAX: the kernel takes no such path in one piece, so the
// chain is built, looked at and removed relative to folder descriptors.

#include "support/AppFixture.h"

#include <cerrno>
#include <climits>
#include <map>
#include <string>
#include <sys/stat.h>

#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "support/DeepFolder.h"
#include "support/LogKeyAccess.h"

namespace sorakin::test {
namespace {

class DeepPathTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
    }
};

TEST_F(DeepPathTest, ConversionAndRestoreBelowAPathLongerThanPathMax) {
    const std::string name = "深い階層の曲.mp3";
    const std::string romaji = "fukai kaisou no kyoku.mp3";
    const std::string bytes = "bytes of the song";
    DeepFolder chain(WorkFolder());
    WriteFileAt(chain.Fd(), name, bytes);
    WriteFileAt(chain.Fd(), "other.txt", "stays");
    const std::string path = chain / name;
    ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
    struct stat status;
    ASSERT_NE(lstat(path.c_str(), &status), 0);
    ASSERT_EQ(errno, ENAMETOOLONG);

    const jobs::JobOutcome job = DropWorker(app->Job(), {path});
    EXPECT_TRUE(job.changed);
    EXPECT_EQ(job.failedItems, 0);
    EXPECT_EQ(SnapshotAt(chain.Fd()), (std::map<std::string, std::string>{{romaji, bytes}, {"other.txt", "stays"}}));
    // The record names the item by its full path, uncut.
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-0-Path", ""), path);
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-0-Type", ""), "FILE");
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-0-Data", ""), romaji);
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-Count", ""), "1");

    const jobs::RestoreOutcome restore = RestoreThreadProc(app->Job());
    EXPECT_TRUE(restore.ran);
    EXPECT_FALSE(restore.aborted);
    EXPECT_EQ(restore.failedRecords, 0);
    EXPECT_FALSE(restore.logWriteFailed);
    EXPECT_EQ(SnapshotAt(chain.Fd()), (std::map<std::string, std::string>{{name, bytes}, {"other.txt", "stays"}}));
    EXPECT_FALSE(app->restoreLog.HasEntry());
    EXPECT_TRUE(ui.boxes.empty());
    for (const std::string& line : page.lines) {
        EXPECT_EQ(line.find("エラー"), std::string::npos) << line;
    }
}

} // namespace
} // namespace sorakin::test
