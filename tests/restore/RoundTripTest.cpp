// SPDX-License-Identifier: GPL-2.0-or-later
// Conversions followed by restores, through the job functions both front ends use.

#include "support/AppFixture.h"

#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "support/LogKeyAccess.h"

namespace sorakin::test {
namespace {

// Each test renames items in a temporary work folder through DropWorker, undoes the jobs with
// RestoreThreadProc, and compares names, bytes and the restore log with what was there before. The
// base SetUp has to run first, because it creates the work folder; the program then starts on the
// same temporary folder. One restore call takes back one job, the latest first, so a test with two
// jobs needs two calls.
class RoundTripTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
    }
};

// The first file passes through one:1, one(colon)1 and uno(colon)1, and the restores walk the same
// chain backwards. two:2 belongs to the second job alone, so it is back after the first restore.
TEST_F(RoundTripTest, TwoConversionsAndTwoRestoresEmptyTheLog) {
    MakeFile("one:1", "1");
    MakeFile("two:2", "2");
    DropWorker(app->Job(), {Work("one:1")});
    // The second job renames the first job's result once more, through a table
    // that only the restarted program reads.
    dir.WriteFile("ConvFilename.txt", ":=(colon)\none=uno\n");
    // The old program is destroyed before StartApp builds the next one; otherwise both would exist
    // for a moment, as the assignment there constructs first and deletes afterwards.
    app.reset();
    StartApp();
    DropWorker(app->Job(), {Work("one(colon)1"), Work("two:2")});
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"two(colon)2", "uno(colon)1"}));
    // The count reaches 2 although the program was restarted between the jobs.
    EXPECT_EQ(LogValue("nIndex"), "2");

    RestoreThreadProc(app->Job());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"one(colon)1", "two:2"}));
    EXPECT_TRUE(ui.restoreControls.back());
    RestoreThreadProc(app->Job());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"one:1", "two:2"}));
    EXPECT_EQ(dir.ReadFile("work/one:1"), "1");
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    EXPECT_FALSE(ui.restoreControls.back());
    EXPECT_FALSE(ConfirmRestore(app->Job()));
}

TEST_F(RoundTripTest, JapaneseNamesComeBackByteForByte) {
    const std::vector<std::string> names = {"漢字のファイル名.mp3", "曲名 .mp3", "テスト", "ﾊﾝｶｸ.txt",
                                            "かな:記号?.txt"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        MakeFile(name, "bytes of " + name);
        paths.push_back(Work(name));
    }
    MakeFolder("フォルダ");
    MakeFile("フォルダ/中身.txt");
    paths.push_back(Work("フォルダ"));
    // Taken from disk after the last item is made, so the restored folder can be compared with it
    // as a whole.
    std::vector<std::string> before = WorkList();

    jobs::JobOutcome job = DropWorker(app->Job(), paths);
    EXPECT_TRUE(job.changed);
    EXPECT_EQ(job.failedItems, 0);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"foruda", "hankaku.txt", "kana (colon) kigou (question).txt",
                                                    "kanji no fairu mei.mp3", "kyokumei.mp3", "tesuto"}));
    // Only the dropped folder is renamed; the file inside keeps its Japanese name.
    EXPECT_TRUE(WorkExists("foruda/中身.txt"));

    jobs::RestoreOutcome restore = RestoreThreadProc(app->Job());
    EXPECT_FALSE(restore.aborted);
    EXPECT_EQ(WorkList(), before);
    for (const std::string& name : names) {
        EXPECT_EQ(dir.ReadFile("work/" + name), "bytes of " + name);
    }
}

TEST_F(RoundTripTest, LongPathsAreNeverCut) {
    std::string folder;
    for (int i = 0; i < 12; ++i) {
        folder += std::string(200, static_cast<char>('a' + i)) + "/";
        MakeFolder(folder);
    }
    const std::string name = folder + "長い:" + std::string(150, 'z');
    // Twelve levels of 201 bytes make 2412, and the name adds 7 + 150, so 2569 bytes lie below the
    // work folder.
    ASSERT_GT(Work(name).size(), 2500u);
    MakeFile(name, "deep");
    DropWorker(app->Job(), {Work(name)});
    const std::string converted = folder + "nagai (colon)" + std::string(150, 'z');
    EXPECT_EQ(dir.ReadFile("work/" + converted), "deep");
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-0-Path", "Error"), Work(name));

    RestoreThreadProc(app->Job());
    EXPECT_EQ(dir.ReadFile("work/" + name), "deep");
    EXPECT_FALSE(app->restoreLog.HasEntry());
}

TEST_F(RoundTripTest, ClashSuffixedNamesComeBack) {
    // Each file holds its own name as content, which shows a mix-up that a list of names would
    // miss.
    for (const char* name : {"x:y.txt", "x(colon)y.txt", "x(colon)y(2).txt"}) {
        MakeFile(name, name);
    }
    MakeFile("x?y.txt", "q");
    DropWorker(app->Job(), {Work("x:y.txt"), Work("x?y.txt")});
    // The plain result and the one with (2) are both taken, so the converted file gets (3).
    EXPECT_EQ(dir.ReadFile("work/x(colon)y(3).txt"), "x:y.txt");
    RestoreThreadProc(app->Job());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"x(colon)y(2).txt", "x(colon)y.txt", "x:y.txt", "x?y.txt"}));
    for (const char* name : {"x:y.txt", "x(colon)y.txt", "x(colon)y(2).txt"}) {
        EXPECT_EQ(dir.ReadFile(std::string("work/") + name), name);
    }
}

} // namespace
} // namespace sorakin::test
