// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion jobs: the drop worker and the Open job around ConvertPath.

#include "jobs/ConversionJob.h"
#include "jobs/Progress.h"

#include "support/AppFixture.h"

namespace sorakin::test {
namespace {

// Drives the drop worker and the Open job through a started app and checks what each leaves
// behind. A test makes its files in the work folder, queues an answer for a box it expects, then
// runs DropWorker or RunOpenJob on app->Job(). The outcome, the restore log and the calls kept by
// the ui are compared afterwards. Files and answers have to be in place first, because the job
// uses them while it runs.
class ConversionJobTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The table has to exist before StartApp; the Open job test further down restarts the app
        // after writing more tables.
        dir.WriteFile("ConvBefore.txt", "TITLE=title\n");
        StartApp(FAKE_MP3INFP_PATH);
    }
};

TEST_F(ConversionJobTest, NothingToChangeGivesTheEntryBack) {
    MakeFile("one.txt");
    MakeFile("two.txt");
    MakeFile("three.txt");
    jobs::JobOutcome outcome = DropWorker(app->Job(), {Work("one.txt"), Work("two.txt"), Work("three.txt")});
    EXPECT_FALSE(outcome.changed);
    EXPECT_FALSE(outcome.aborted);
    // Numbers count from 1 against a fixed total, and the closing text comes last even when no
    // file was changed.
    EXPECT_EQ(ui.statusTexts,
              (std::vector<std::string>{"処理中( 1 / 3 )...", "処理中( 2 / 3 )...", "処理中( 3 / 3 )...", "完了"}));
    // A lone nIndex of 0 means that no No1 keys are left from this job.
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    EXPECT_EQ(ui.restoreControls, (std::vector<bool>{false}));
    EXPECT_EQ(ui.enableCalls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConversionJobTest, AbortOnTheSecondKeepsTheFirst) {
    MakeFile("a:1");
    MakeFile("c:3");
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    // a:1 is renamed, b:2 was not made and so takes the Abort, and c:3 keeps its name although it
    // could be converted.
    jobs::JobOutcome outcome = DropWorker(app->Job(), {Work("a:1"), Work("b:2"), Work("c:3")});
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a(colon)1", "c:3"}));
    EXPECT_EQ(LogValue("nIndex"), "1");
    EXPECT_EQ(LogValue("No1-Count"), "1");
    // The record holds the path from before the rename, which is what a restore has to go back to.
    EXPECT_EQ(LogValue("No1-0-Path"), Work("a:1"));
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"処理中( 1 / 3 )...", "処理中( 2 / 3 )...", "完了"}));
    EXPECT_EQ(ui.restoreControls, (std::vector<bool>{false, true}));
    EXPECT_EQ(ui.enableCalls, (std::vector<bool>{false, true}));
}

TEST_F(ConversionJobTest, AbortOnTheFirstLeavesTheLogAsItWas) {
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    jobs::JobOutcome outcome = DropWorker(app->Job(), {Work("gone:1"), Work("gone:2")});
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
}

TEST_F(ConversionJobTest, IgnoredFailuresAreCounted) {
    MakeFile("ok:1");
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    // The missing gone:1 and "/" make the two failures; ok:1 between them is still converted,
    // hence changed.
    jobs::JobOutcome outcome = DropWorker(app->Job(), {Work("gone:1"), Work("ok:1"), "/"});
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.failedItems, 2);
}

TEST_F(ConversionJobTest, OpenJobKeepsTagChangesWhenTheRenameIsAborted) {
    dir.WriteFile("ConvAfter.txt", "SLASH=/\n");
    dir.WriteFile("ConvFilename.txt", "x=x\n");
    // The running app was started without these two tables, so it is replaced by a new one.
    app.reset();
    StartApp(FAKE_MP3INFP_PATH);
    // TITLE becomes title and SLASH becomes a slash, so the file would be called title/.ogg, which
    // cannot be a single name. The INAM tag changes without trouble before that.
    MakeFile("TITLESLASH.ogg", FakeMusic(7, {{"INAM", "TITLE"}}));
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    jobs::JobOutcome outcome = RunOpenJob(app->Job(), Work("TITLESLASH.ogg"));
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(LogValue("nIndex"), "1");
    EXPECT_EQ(LogValue("No1-0-Type"), "INAM");
    // A single file gets no numbered progress, only the closing text, and the controls are not
    // switched off and on.
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"完了"}));
    EXPECT_TRUE(ui.enableCalls.empty());
}

TEST_F(ConversionJobTest, OpenJobWithoutChangeGivesTheEntryBack) {
    MakeFile("plain.txt");
    jobs::JobOutcome outcome = RunOpenJob(app->Job(), Work("plain.txt"));
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(LogValue("nIndex"), "0");
}

TEST_F(ConversionJobTest, CompletionNoticeEvenWithoutChange) {
    app->options.noticeAfterJob = true;
    MakeFile("plain.txt");
    DropWorker(app->Job(), {Work("plain.txt")});
    EXPECT_EQ(ui.statusTexts.back(), "完了");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "変換処理が完了しました。");
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::YesNo);
}

TEST_F(ConversionJobTest, ConfirmConversion) {
    ui.QueueAnswer(messages::BoxAnswer::No);
    // Only this call uses the queued No; the next finds the queue empty and gets Yes.
    EXPECT_FALSE(ConfirmConversion(app->Job(), "ファイルを変換しますか？"));
    EXPECT_TRUE(ConfirmConversion(app->Job(), "選択したファイルを変換しますか？"));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "ファイルを変換しますか？");
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::YesNo);
    app->options.confirmConversion = false;
    EXPECT_TRUE(ConfirmConversion(app->Job(), "ファイルを変換しますか？"));
    // Still two boxes: with the option off the answer is true without a question.
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_FALSE(dir.Exists("sorakin.log")); // asking begins no entry
}

TEST_F(ConversionJobTest, ProgressText) {
    jobs::ShowProgress(ui, 2, 5);
    // A total of 0 selects the closing text instead of a count.
    jobs::ShowProgress(ui, 0, 0);
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"処理中( 2 / 5 )...", "完了"}));
}

TEST_F(ConversionJobTest, RestoreControlsFollowTheFile) {
    // Drops what starting the app has put there, so that just the three calls below are compared.
    ui.restoreControls.clear();
    UpdateRestoreControls(app->Job());
    app->restoreLog.BeginEntry();
    app->restoreLog.RecordChange("/w/a", "FILE", "x");
    UpdateRestoreControls(app->Job());
    app->restoreLog.DeleteLog();
    UpdateRestoreControls(app->Job());
    EXPECT_EQ(ui.restoreControls, (std::vector<bool>{false, true, false}));
}

TEST_F(ConversionJobTest, JobClaimIsGivenBack) {
    ASSERT_EQ(app->ClaimJob(), jobs::JobClaim::Claimed);
    EXPECT_NE(app->ClaimJob(), jobs::JobClaim::Claimed);
    // The job gives back a claim made by its caller, even with an empty list; otherwise the next
    // ClaimJob would be refused.
    DropWorker(app->Job(), {});
    EXPECT_EQ(app->ClaimJob(), jobs::JobClaim::Claimed);
    RunOpenJob(app->Job(), Work("none"));
    EXPECT_FALSE(app->IsJobClaimed());
}

} // namespace
} // namespace sorakin::test
