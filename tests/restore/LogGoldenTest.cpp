// SPDX-License-Identifier: GPL-2.0-or-later
// The log a small drop job writes, key for key and in order, and its undo.

#include "support/AppFixture.h"

#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"

namespace sorakin::test {
namespace {

// A drop job runs over a small work folder with forbidden characters, a name already taken and a
// tagged file, and its log is compared with a stored one. A second test runs the same job and then
// the restore, which must bring back names, contents and tags. Both rely on SetUp to build the
// folder before the application starts.
class LogGoldenTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir.WriteFile("ConvBefore.txt", "TITLE=title\n");
        MakeFile("a:b.txt", "1");
        MakeFile("plain.txt", "2");
        MakeFolder("c?d");
        MakeFile("c?d/in:side", "3");
        MakeFile("e*f.txt", "4");
        // This file already holds the name that "e*f.txt" converts to, so the job has to fall back
        // on "(2)".
        MakeFile("e(asterisk)f.txt", "taken");
        MakeFile("TITLE.fake", kTagFile);
        StartApp(FAKE_MP3INFP_PATH);
        app->options.confirmConversion = false;
    }

    // The taken name and the file inside "c?d" are left out, so the job must leave both names
    // alone.
    std::vector<std::string> Paths() const {
        return {Work("a:b.txt"), Work("plain.txt"), Work("c?d"), Work("e*f.txt"), Work("TITLE.fake")};
    }

    // Initialized with the fixture object, so it is ready when SetUp writes it. The field named
    // FILE shares its name with the type of a rename record.
    const std::string kTagFile =
        FakeMusic(4, {{"INAM", "TITLE\r\nTWO"}, {"IART", "TITLE"}, {"ICMT", "plain"}, {"FILE", "TITLE.vqf"}});
};

TEST_F(LogGoldenTest, SmallJobWritesTheLogKeyForKey) {
    jobs::JobOutcome outcome = DropWorker(app->Job(), Paths());
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.failedItems, 0);

    std::string golden = ReadDataFile("restore/small-job.log");
    ASSERT_FALSE(golden.empty());
    // The stored log has a marker for the folder, which differs from run to run. Each pass
    // replaces one until none is left.
    for (std::size_t at; (at = golden.find("@WORK@")) != std::string::npos;) {
        golden.replace(at, 6, WorkFolder());
    }
    EXPECT_EQ(LogKeys(), ParseIni(golden));
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a(colon)b.txt", "c(question)d", "e(asterisk)f(2).txt",
                                                    "e(asterisk)f.txt", "plain.txt", "title.fake"}));
    EXPECT_TRUE(WorkExists("c(question)d/in:side"));
}

TEST_F(LogGoldenTest, RestoreOfTheJobGivesBackEveryNameAndTag) {
    DropWorker(app->Job(), Paths());
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.failedRecords, 0);

    EXPECT_EQ(WorkList(),
              (std::vector<std::string>{"TITLE.fake", "a:b.txt", "c?d", "e(asterisk)f.txt", "e*f.txt", "plain.txt"}));
    EXPECT_EQ(dir.ReadFile("work/TITLE.fake"), kTagFile);
    // The two contents show that the restored file and the one in its way were not mixed up.
    EXPECT_EQ(dir.ReadFile("work/e*f.txt"), "4");
    EXPECT_EQ(dir.ReadFile("work/e(asterisk)f.txt"), "taken");
    // Each record key is gone and only the lowered number stays.
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    EXPECT_FALSE(app->restoreLog.HasEntry());
}

} // namespace
} // namespace sorakin::test
