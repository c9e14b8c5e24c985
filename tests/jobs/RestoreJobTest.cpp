// SPDX-License-Identifier: GPL-2.0-or-later
// The restore job: undo newest first, headers, failures and the user's answers.

#include "jobs/RestoreJob.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"

#include "support/AppFixture.h"
#include "support/LogKeyAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace sorakin::test {
namespace {

// Runs the restore job over log entries built by hand and checks that the records are undone from
// the newest to the oldest. A test makes the items under their converted names, writes matching
// records with Entry, queues the answers to the boxes it expects and calls RestoreThreadProc. It
// then compares the work folder, the page lines, the boxes and the log. LogKeyAccess reads single
// keys of the log, and damages them where a test needs a log that contradicts itself. A log that
// was fully worked off holds nothing but nIndex=0.
class RestoreJobTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp(FAKE_MP3INFP_PATH);
    }
    // One entry as a conversion job leaves it: the items already carry their new names.
    void Entry(const std::vector<std::array<std::string, 3>>& records) {
        // Opens a new numbered entry, so two calls of Entry in one test give No1 and No2. Each
        // record is the old path, a type and data: for FILE the data is the bare new name, for a
        // tag field it is the old value.
        app->restoreLog.BeginEntry();
        for (const auto& [path, type, data] : records) {
            // A failed ASSERT leaves only this helper; the calling test goes on with a shorter
            // entry.
            ASSERT_TRUE(app->restoreLog.RecordChange(path, type, data));
        }
    }
    void Rename(const std::string& oldName, const std::string& newName) {
        MakeFile(newName, "data of " + oldName);
        Entry({{Work(oldName), "FILE", newName}});
    }
    int Count(int n) {
        // The default of -1 keeps a missing count key apart from a count of 0.
        return restore::LogKeyAccess(app->restoreLog).ReadInt("data", restore::CRestoreLog::CountKey(n), -1);
    }

    // Text before and after the path in the failure box. A rename refused by the system has its
    // reason in brackets between the path and the tail.
    const std::string kFailureText = "書き込みに失敗しました。\nファイルパス：";
    const std::string kFailureTail =
        "\n\nファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。";
    // The system's reason after a rename whose item is gone.
    const std::string kMissingReason = std::string(" (") + std::strerror(ENOENT) + ")";
};

TEST_F(RestoreJobTest, ThreeRenamesAreUndoneNewestFirst) {
    MakeFile("x");
    MakeFile("y");
    MakeFile("z");
    // Record 0 is a and record 2 is c, so z -> c has to be the first line on the page. Each new
    // path brings an empty line and a header before its change line.
    Entry({{Work("a"), "FILE", "x"}, {Work("b"), "FILE", "y"}, {Work("c"), "FILE", "z"}});

    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_TRUE(outcome.ran);
    EXPECT_FALSE(outcome.aborted);
    EXPECT_FALSE(outcome.logWriteFailed);
    // x, y and z are gone from the folder: the items were renamed, not copied.
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"", "[復元]" + Work("c"), "\t名前：z -> c", "", "[復元]" + Work("b"),
                                        "\t名前：y -> b", "", "[復元]" + Work("a"), "\t名前：x -> a"}));
    EXPECT_EQ(ui.statusTexts,
              (std::vector<std::string>{"処理中( 1 / 3 )...", "処理中( 2 / 3 )...", "処理中( 3 / 3 )...", "完了"}));
    EXPECT_EQ(ui.enableCalls, (std::vector<bool>{false, true}));
    // Every key of No1 is removed along with its records, and nIndex goes back to 0.
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    EXPECT_EQ(ui.restoreControls.back(), false);
    EXPECT_TRUE(ui.boxes.empty()); // no notice after a job unless it is chosen
}

TEST_F(RestoreJobTest, TagsAndRenameOfOneFileComeUnderOneHeader) {
    const std::string original = FakeMusic(7, {{"INAM", "曲\r\n名"}, {"IART", "歌手"}});
    MakeFile("kyoku.ogg", FakeMusic(7, {{"INAM", "kyoku\r\nmei"}, {"IART", "kashu"}}));
    // The tag records name 曲.ogg, a path that exists again only after the rename is undone. Going
    // backwards handles FILE first, then IART and INAM; in the written order the tag steps would
    // look for a file that is not there yet.
    Entry({{Work("曲.ogg"), "INAM", "曲\r\n名"},
           {Work("曲.ogg"), "IART", "歌手"},
           {Work("曲.ogg"), "FILE", "kyoku.ogg"}});

    RestoreThreadProc(app->Job());
    // The three records share one path, so the header is written once, and the line break inside
    // the old title is shown as it is.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"", "[復元]" + Work("曲.ogg"), "\t名前：kyoku.ogg -> 曲.ogg",
                                                    "\tタグ：(IART)歌手", "\tタグ：(INAM)曲\r\n名"}));
    // Comparing the whole file also proves that the CR LF inside the title came back unchanged.
    EXPECT_EQ(dir.ReadFile("work/曲.ogg"), original);
    // Both fields go back in one save: the file's old bytes are copied to the save journal once.
    const std::vector<std::string> calls = TagCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save " + Work("曲.ogg")), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
}

TEST_F(RestoreJobTest, TheTagsOfEachFileAreSavedOnceAndAFailedSaveKeepsThemAll) {
    MakeFile("a.ogg", FakeMusic(7, {{"INAM", "a1"}, {"IART", "a2"}}));
    // The !failsave=1 mark makes the fake library refuse the save, while loading and setting
    // values still work.
    MakeFile("b.ogg", FakeMusic(7, {{"INAM", "b1"}, {"IART", "b2"}}, {"!failsave=1"}));
    Entry({{Work("a.ogg"), "INAM", "エー1"},
           {Work("a.ogg"), "IART", "エー2"},
           {Work("b.ogg"), "INAM", "ビー1"},
           {Work("b.ogg"), "IART", "ビー2"}});
    ui.QueueAnswer(messages::BoxAnswer::Abort);

    const jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    // One Abort is enough, because the two records of b.ogg are saved together and fail together
    // with a single box.
    EXPECT_TRUE(outcome.aborted);
    // b.ogg, the newest, could not be saved: both its records stay, and a.ogg was not reached.
    EXPECT_EQ(Count(1), 4);
    const std::vector<std::string> calls = TagCalls();
    // The refused save is in the call list too, so 1 means one attempt for two records, not one
    // success.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save " + Work("b.ogg")), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Save " + Work("a.ogg")), 0) << ::testing::PrintToString(calls);

    // Once it can be saved, the next restore saves each file once and empties the log.
    MakeFile("b.ogg", FakeMusic(7, {{"INAM", "b1"}, {"IART", "b2"}}));
    // Starts the call list afresh; otherwise the failed save of b.ogg would be counted again
    // below.
    std::filesystem::remove(Work("calls.log"));
    EXPECT_FALSE(RestoreThreadProc(app->Job()).aborted);
    const std::vector<std::string> again = TagCalls();
    for (const char* name : {"a.ogg", "b.ogg"}) {
        EXPECT_EQ(std::count(again.begin(), again.end(), "Save " + Work(name)), 1) << ::testing::PrintToString(again);
    }
    EXPECT_EQ(dir.ReadFile("work/a.ogg"), FakeMusic(7, {{"INAM", "エー1"}, {"IART", "エー2"}}));
    EXPECT_EQ(dir.ReadFile("work/b.ogg"), FakeMusic(7, {{"INAM", "ビー1"}, {"IART", "ビー2"}}));
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
}

TEST_F(RestoreJobTest, FileFieldTagIsSetBackAsATag) {
    MakeFile("new.vqf", FakeMusic(4, {{"FILE", "shin.vqf"}}));
    // The TAG: prefix keeps a tag field called FILE apart from a rename record of type FILE.
    // Without it 新.vqf would be taken for the name of an item to rename.
    Entry({{Work("new.vqf"), "TAG:FILE", "新.vqf"}});
    RestoreThreadProc(app->Job());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"new.vqf"}));
    EXPECT_EQ(dir.ReadFile("work/new.vqf"), FakeMusic(4, {{"FILE", "新.vqf"}}));
    // The prefix belongs to the log only; the page shows the plain field name.
    EXPECT_EQ(page.lines.back(), "\tタグ：(FILE)新.vqf");
}

TEST_F(RestoreJobTest, DeletedFileThenIgnoreDropsTheRecordAndFinishes) {
    MakeFile("x");
    MakeFile("z");
    // y is not made, so the middle record is the one that fails.
    Entry({{Work("a"), "FILE", "x"}, {Work("b"), "FILE", "y"}, {Work("c"), "FILE", "z"}});
    ui.QueueAnswer(messages::BoxAnswer::Ignore);

    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_FALSE(outcome.aborted);
    // The ignored record counts as failed but does not make the job aborted.
    EXPECT_EQ(outcome.failedRecords, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kFailureText + Work("y") + kMissingReason + kFailureTail);
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::AbortRetryIgnore);
    EXPECT_EQ(std::vector<std::string>(page.lines.begin() + 3, page.lines.begin() + 7),
              (std::vector<std::string>{"", "[復元]" + Work("b"), "[◆エラー]リネーム 失敗" + kMissingReason,
                                        "\t名前：y -> b"}));
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "c"}));
    // The ignored record is dropped from the log like the undone ones, so it is not offered again.
    EXPECT_FALSE(app->restoreLog.HasEntry());
}

TEST_F(RestoreJobTest, AbortInTheMiddleKeepsTheRecordsNotUndone) {
    MakeFile("x");
    MakeFile("z");
    Entry({{Work("a"), "FILE", "x"}, {Work("b"), "FILE", "y"}, {Work("c"), "FILE", "z"}});
    ui.QueueAnswer(messages::BoxAnswer::Abort);

    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_TRUE(outcome.aborted);
    // c was undone and its record removed, which takes the count from 3 to 2. The failed record of
    // b stays together with a, which was not reached.
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-2-Path", "Error"), "Error");
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-1-Path", "Error"), Work("b"));
    // Removing single records leaves the date of the entry alone, so a later question can still
    // show when the conversion ran.
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-Date", "Error"), "2024年3月9日7時5分30秒");
    EXPECT_EQ(LogValue("nIndex"), "1");
    EXPECT_EQ(ui.statusTexts.back(), "完了");
    EXPECT_EQ(ui.enableCalls, (std::vector<bool>{false, true}));
    // Either the job did not touch the restore controls or it left them on, since there is still
    // something to restore.
    EXPECT_TRUE(ui.restoreControls.empty() || ui.restoreControls.back());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"c", "x"}));

    // A later restore takes up the failed record first.
    MakeFile("y");
    // Clears the box of the first run, so that the check below speaks for the second run alone.
    ui.boxes.clear();
    outcome = RestoreThreadProc(app->Job());
    EXPECT_FALSE(outcome.aborted);
    EXPECT_TRUE(ui.boxes.empty());
    // With y back in place the second run undoes b and then a; c was finished in the first run and
    // is not tried again.
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(app->restoreLog.HasEntry());
}

TEST_F(RestoreJobTest, EntryShrinksAsRecordsAreUndone) {
    MakeFile("x");
    MakeFile("y");
    Entry({{Work("a"), "FILE", "x"}, {Work("b"), "FILE", "y"}});
    std::vector<int> counts;
    // While the failure box of the first record is up, the newest one is already gone.
    std::filesystem::rename(Work("x"), Work("x-away"));
    ui.onBox = [&](const std::string&) {
        counts.push_back(Count(1));
        // Puts the item back before the queued Retry takes effect; otherwise the second attempt
        // would fail as well.
        std::filesystem::rename(Work("x-away"), Work("x"));
    };
    ui.QueueAnswer(messages::BoxAnswer::Retry);
    RestoreThreadProc(app->Job());
    // A 1 at this moment shows that the log is shortened after each record. If the job ended here,
    // the next restore would not meet b again.
    EXPECT_EQ(counts, (std::vector<int>{1}));
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", "No1-1-Path", "Error"), "Error");
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RestoreJobTest, RetryUndoesTheSameRecordWithoutASecondHeader) {
    Entry({{Work("a"), "FILE", "x"}});
    ui.QueueAnswer(messages::BoxAnswer::Retry);
    // The item appears only while the box is up, so the first attempt fails and the retry finds
    // it.
    ui.onBox = [this](const std::string&) { MakeFile("x"); };

    RestoreThreadProc(app->Job());
    // The retry adds a second change line but no second header, because the path is still the
    // same.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"", "[復元]" + Work("a"), "[◆エラー]リネーム 失敗" + kMissingReason,
                                                    "\t名前：x -> a", "\t名前：x -> a"}));
    // The position stays at 1 of 1: a retry repeats the step and does not move on to the next
    // record.
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"処理中( 1 / 1 )...", "処理中( 1 / 1 )...", "完了"}));
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a"}));
}

TEST_F(RestoreJobTest, RenameBackNeverReplacesAnItem) {
    MakeFile("x", "converted");
    // The old name is in use by another item. A plain POSIX rename would replace that file without
    // a word, so the undo has to refuse and leave both as they are.
    MakeFile("a", "someone else's");
    Entry({{Work("a"), "FILE", "x"}});
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    RestoreThreadProc(app->Job());
    EXPECT_EQ(dir.ReadFile("work/a"), "someone else's");
    EXPECT_EQ(dir.ReadFile("work/x"), "converted");
    // The name is taken: trying it again cannot help, and Ignore is the default.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(Work("x") + " (" + std::strerror(EEXIST) + ")"), std::string::npos)
        << ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::AbortRetryIgnoreDefaultIgnore);
}

TEST_F(RestoreJobTest, DataThatIsNotABareNameIsNotRenamed) {
    MakeFolder("sub");
    MakeFile("sub/victim", "v");
    MakeFile("other", "o");
    // Data is looked up beside the old path, so it has to be a single name. The four values are a
    // path into a subfolder, the parent folder, the folder itself and an absolute path.
    for (const std::string data : {"sub/victim", "..", ".", "/etc/hostname"}) {
        SCOPED_TRACE(data);
        page.lines.clear();
        ui.boxes.clear();
        // Each pass adds a fresh entry; the Ignore of the pass before has dropped its record, so
        // entries do not pile up.
        Entry({{Work("moved"), "FILE", data}});
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
        EXPECT_EQ(outcome.failedRecords, 1);
        EXPECT_EQ(ui.boxes.size(), 1u);
        // No system reason follows the error, unlike after a rename that the system itself turned
        // down.
        EXPECT_EQ(page.lines.at(2), "[◆エラー]リネーム 失敗");
        // Nothing called moved has appeared, so none of the four values was used as the source of
        // a rename.
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"other", "sub"}));
        EXPECT_TRUE(WorkExists("sub/victim"));
    }
}

TEST_F(RestoreJobTest, RelativePathsAreNotTakenFromTheCurrentFolder) {
    // A log edited by hand: the items the relative paths would name from the
    // current folder are left alone.
    MakeFolder("sub");
    MakeFile("sub/x", "x");
    MakeFile("song.ogg", FakeMusic(7, {{"INAM", "kyoku"}}));
    Entry({{"sub/a", "FILE", "x"}, {"song.ogg", "INAM", "曲"}});
    std::string previous = std::filesystem::current_path();
    // From here the relative paths would name real items, which is what makes the refusal visible.
    ASSERT_EQ(chdir(WorkFolder().c_str()), 0);
    // Both records fail and each brings up a box of its own, so two answers are needed.
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    // Goes back before the results are checked, since the current folder is shared by the whole
    // process and would carry over into other tests.
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(outcome.failedRecords, 2);
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"", "[復元]song.ogg", "[◆エラー]mp3infp_Load() 失敗", "\tタグ：(INAM)曲", "",
                                        "[復元]sub/a", "[◆エラー]リネーム 失敗", "\t名前：x -> a"}));
    EXPECT_TRUE(WorkExists("sub/x"));
    EXPECT_FALSE(WorkExists("sub/a"));
    EXPECT_EQ(dir.ReadFile("work/song.ogg"), FakeMusic(7, {{"INAM", "kyoku"}}));
    // The line on the page speaks of mp3infp_Load(), but the library was not called at all: the
    // path was refused before that.
    EXPECT_TRUE(TagCalls().empty());
}

TEST_F(RestoreJobTest, TagRecordFailuresEachStopTheStep) {
    struct Case {
        std::string file; // content of the work file, empty for none
        std::string errorLine;
    };
    // Each case gets one step further than the last: no file stops at the load, !refuse=INAM at
    // setting the value, and !failsave=1 at the save.
    const std::vector<Case> cases = {
        {"", "[◆エラー]mp3infp_Load() 失敗"},
        {FakeMusic(7, {{"INAM", "x"}}, {"!refuse=INAM"}), "[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗"},
        {FakeMusic(7, {{"INAM", "x"}}, {"!failsave=1"}),
         "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : " + Work("song.ogg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorLine);
        // Clears what the last case left; removing a file that is not there only returns false.
        std::filesystem::remove(Work("song.ogg"));
        std::filesystem::remove(Work("calls.log"));
        if (!c.file.empty()) {
            MakeFile("song.ogg", c.file);
        }
        page.lines.clear();
        ui.boxes.clear();
        Entry({{Work("song.ogg"), "INAM", "曲"}});
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        RestoreThreadProc(app->Job());
        // The first two lines, the empty one and the header, are the same for each case and are
        // skipped.
        EXPECT_EQ(std::vector<std::string>(page.lines.begin() + 2, page.lines.end()),
                  (std::vector<std::string>{c.errorLine, "\tタグ：(INAM)曲"}));
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The path is followed directly by the tail, because a failed tag step gives no system
        // reason in the box.
        EXPECT_EQ(ui.boxes[0].text, kFailureText + Work("song.ogg") + kFailureTail);
    }
    // After a refused load nothing is set or saved on whatever file the library held.
    std::filesystem::remove(Work("song.ogg"));
    std::filesystem::remove(Work("calls.log"));
    Entry({{Work("song.ogg"), "INAM", "曲"}});
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    RestoreThreadProc(app->Job());
    EXPECT_EQ(TagCalls(), (std::vector<std::string>{"Load " + Work("song.ogg")}));
}

TEST_F(RestoreJobTest, NoEntryMeansNoEffect) {
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    // ran tells a job that found nothing to restore from one that worked through an entry.
    EXPECT_FALSE(outcome.ran);
    EXPECT_TRUE(page.lines.empty());
    EXPECT_TRUE(ui.enableCalls.empty());
    EXPECT_TRUE(ui.statusTexts.empty());
    // Looking for an entry must not create the log file.
    EXPECT_FALSE(dir.Exists("sorakin.log"));
}

TEST_F(RestoreJobTest, EntryWithoutRecordsIsRemoved) {
    for (const char* count : {"", "0"}) {
        SCOPED_TRACE(count);
        app->restoreLog.BeginEntry();
        // The date gives the entry a key even when no count is written, which is the case for the
        // empty string.
        restore::LogKeyAccess(app->restoreLog).WriteText("data", "No1-Date", "2024年1月1日0時0分0秒");
        if (*count != 0) {
            restore::LogKeyAccess(app->restoreLog).WriteText("data", "No1-Count", count);
        }
        jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
        // The entry was found and cleared away, so the job did run, although there was no record
        // to undo.
        EXPECT_TRUE(outcome.ran);
        EXPECT_EQ(outcome.failedRecords, 0); // an empty entry is not a damaged one
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    }
}

TEST_F(RestoreJobTest, DamagedRecordIsReportedAndNeverActedOn) {
    // A bystander named like the old default text, and the item the intact record names.
    MakeFile("Error", "bystander");
    MakeFile("y", "data of b");
    struct Case {
        const char* name;
        const char* dropKey; // the key of record 1 that the log lost
        const char* emptyKey;
    };
    // Each case sets exactly one of dropKey and emptyKey; the loop branches on dropKey being null.
    const Case cases[] = {{"path lost", "No1-1-Path", nullptr},
                          {"type lost", "No1-1-Type", nullptr},
                          {"data lost", "No1-1-Data", nullptr},
                          {"data empty", nullptr, "No1-1-Data"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.lines.clear();
        ui.boxes.clear();
        // Record 1 is the newest and gets the damage; record 0 stays whole and has to be undone
        // after it.
        Entry({{Work("b"), "FILE", "y"}, {Work("a"), "FILE", "Error"}});
        if (c.dropKey != nullptr) {
            ASSERT_TRUE(restore::LogKeyAccess(app->restoreLog).RemoveKey("data", c.dropKey));
        } else {
            ASSERT_TRUE(restore::LogKeyAccess(app->restoreLog).WriteText("data", c.emptyKey, ""));
        }
        // An empty value is reported in the same words as a key that is gone.
        const std::string missing = c.dropKey != nullptr ? c.dropKey : c.emptyKey;
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
        EXPECT_EQ(outcome.failedRecords, 1);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The box names the log itself, since the log is what is damaged and no item can be named
        // for certain.
        EXPECT_EQ(ui.boxes[0].text, kFailureText + app->restoreLog.Path() + kFailureTail);
        // The intact record is undone; the damaged one touches nothing.
        EXPECT_EQ(page.lines, (std::vector<std::string>{"[◆エラー]復元ログの記録が壊れています : No1-1 (" + missing +
                                                            " がありません)",
                                                        "", "[復元]" + Work("b"), "\t名前：y -> b"}));
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"Error", "b"}));
        EXPECT_EQ(dir.ReadFile("work/Error"), "bystander");
        EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
        // The undo has turned y into b. Turning it back gives the next case the same starting
        // point, as y is made only once, before the loop.
        ASSERT_EQ(rename(Work("b").c_str(), Work("y").c_str()), 0);
    }
}

// A key of the log set to another value (nullptr: taken out), and the line that reports it.
struct DamageCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* line;
};

TEST_F(RestoreJobTest, CountsAndIndexesTheKeysDoNotBearOutAreDamagedNotSuccess) {
    // Every entry here has one record. The first three cases give a count that this record does
    // not match, and the last two an index outside the usable range, such as 2147483648, one more
    // than a signed 32-bit integer can hold.
    const DamageCase cases[] = {
        {"count too large", "data", "No1-Count", "99999999999",
         "[◆エラー]復元ログの No1 の件数が壊れています : No1-Count=99999999999 (記録 1 件)"},
        {"count negative", "data", "No1-Count", "-5",
         "[◆エラー]復元ログの No1 の件数が壊れています : No1-Count=-5 (記録 1 件)"},
        {"count beyond the records", "data", "No1-Count", "1000000",
         "[◆エラー]復元ログの No1 の件数が壊れています : No1-Count=1000000 (記録 1 件)"},
        {"index too large", "info", "nIndex", "2147483648",
         "[◆エラー]復元ログの nIndex が壊れています : nIndex=2147483648 (No1 を復元します)"},
        {"index negative", "info", "nIndex", "-1",
         "[◆エラー]復元ログの nIndex が壊れています : nIndex=-1 (No1 を復元します)"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        page.lines.clear();
        ui.boxes.clear();
        MakeFile("x", "data of a");
        Entry({{Work("a"), "FILE", "x"}});
        ASSERT_TRUE(restore::LogKeyAccess(app->restoreLog).WriteText(c.section, c.key, c.value));
        // Abort first: nothing happens, and nothing is reported done.
        ui.QueueAnswer(messages::BoxAnswer::Abort);
        jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
        EXPECT_TRUE(outcome.aborted);
        // Only the damage is reported. There is no header, because no record was started before
        // the answer.
        EXPECT_EQ(page.lines, (std::vector<std::string>{c.line}));
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"x"}));
        // Ignore: the record that is there is undone, and the job still says it met damage.
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        outcome = RestoreThreadProc(app->Job());
        EXPECT_FALSE(outcome.aborted);
        // The one failure stands for the damaged number; the record itself was undone, as the next
        // line shows.
        EXPECT_EQ(outcome.failedRecords, 1);
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"a"}));
        EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
        // Removes the restored file, so that the next case starts with x alone in the folder.
        ASSERT_TRUE(std::filesystem::remove(Work("a")));
    }
}

// Numbers that read well but that the records do not bear out: the records
// beyond a count, a job above nIndex. Abort changes nothing; Ignore undoes
// every record of the job. The box says the log is damaged, not that a write
// failed.
TEST_F(RestoreJobTest, RecordsBeyondTheNumbersAreTheJobsAllTheSame) {
    const DamageCase cases[] = {
        {"count below the records", "data", "No1-Count", "1",
         "[◆エラー]復元ログの No1 の件数が壊れています : No1-Count=1 (記録 2 件)"},
        {"count zero", "data", "No1-Count", "0",
         "[◆エラー]復元ログの No1 の件数が壊れています : No1-Count=0 (記録 2 件)"},
        {"index zero", "info", "nIndex", "0",
         "[◆エラー]復元ログの nIndex が壊れています : nIndex=0 (No1 を復元します)"},
        {"index missing", "info", "nIndex", nullptr,
         "[◆エラー]復元ログの nIndex が壊れています : nIndex= (No1 を復元します)"},
    };
    // The box asks for Ignore to bring back all readable records, instead of speaking of a failed
    // write.
    const std::string box = "復元ログが壊れています。\nファイルパス：" + app->restoreLog.Path() +
                            "\n\n読み取れる記録をすべて元に戻すには「無視」を選んでください。";
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        page.lines.clear();
        ui.boxes.clear();
        MakeFile("x", "data of a");
        MakeFile("y", "data of b");
        Entry({{Work("a"), "FILE", "x"}, {Work("b"), "FILE", "y"}});
        ASSERT_TRUE(c.value != nullptr ? restore::LogKeyAccess(app->restoreLog).WriteText(c.section, c.key, c.value)
                                       : restore::LogKeyAccess(app->restoreLog).RemoveKey(c.section, c.key));
        // Kept to show that Abort leaves the log text as it was, damaged number included.
        const std::string damaged = LogText();
        // The records of No1 count as an entry even when nIndex is 0 or missing; otherwise a
        // restore would not be offered for them.
        EXPECT_TRUE(app->restoreLog.HasEntry());

        ui.QueueAnswer(messages::BoxAnswer::Abort);
        jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
        EXPECT_TRUE(outcome.aborted);
        EXPECT_EQ(page.lines, (std::vector<std::string>{c.line}));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, box);
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(LogText(), damaged);

        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        outcome = RestoreThreadProc(app->Job());
        EXPECT_FALSE(outcome.aborted);
        // The damage is counted once for the job, although two records were undone after it.
        EXPECT_EQ(outcome.failedRecords, 1);
        EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
        EXPECT_FALSE(app->restoreLog.HasEntry());
        ASSERT_TRUE(std::filesystem::remove(Work("a")));
        ASSERT_TRUE(std::filesystem::remove(Work("b")));
    }
}

// A new job after a damaged nIndex takes the number after the newest job, never
// one that would mix its records into an older job's.
TEST_F(RestoreJobTest, ANewJobAfterADamagedIndexGetsANumberOfItsOwn) {
    MakeFile("x", "data of a");
    Entry({{Work("a"), "FILE", "x"}});
    // Going by nIndex alone, the next job would be No1 again and would mix b into the entry that
    // already holds a.
    ASSERT_TRUE(restore::LogKeyAccess(app->restoreLog).WriteText("info", "nIndex", "0"));
    MakeFile("y", "data of b");
    Entry({{Work("b"), "FILE", "y"}});
    // The number comes from the keys that are there: No1 is the newest job, so the new one becomes
    // No2, and nIndex is right again.
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("info", "nIndex", ""), "2");
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", restore::CRestoreLog::PathKey(1, 0), ""),
              Work("a"));
    EXPECT_EQ(restore::LogKeyAccess(app->restoreLog).ReadText("data", restore::CRestoreLog::PathKey(2, 0), ""),
              Work("b"));
}

TEST_F(RestoreJobTest, EntryWhoseKeysCannotBeReadIsDamagedNotEmpty) {
    // The "[data]" line is lost: the entry's keys now stand in "[info]".
    MakeFile("x", "data of a");
    Entry({{Work("a"), "FILE", "x"}});
    ASSERT_TRUE(app->restoreLog.Sync());
    std::string text = LogText();
    // Seven is the length of the section line with its line break. If the text were missing, erase
    // would throw and the test would fail here.
    text.erase(text.find("[data]\n"), 7);
    dir.WriteFile("sorakin.log", text);
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"[◆エラー]復元ログの No1 の件数が壊れています : No1-Count= (記録 0 件)"}));
    EXPECT_EQ(LogText(), text);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"x"}));
}

TEST_F(RestoreJobTest, ChangesThatNeverHappenedArePassedOverSilently) {
    // Records are written before their changes: a job that died between the two
    // leaves records whose item still has its old name or its old value.
    MakeFile("a", "never renamed");
    MakeFile("y", "data of b");
    MakeFile("song.ogg", FakeMusic(7, {{"INAM", "曲"}}));
    // From the newest: x is missing and a is present, so that rename did not take place; y goes
    // back to b; the song already has the title 曲.
    Entry({{Work("song.ogg"), "INAM", "曲"}, {Work("b"), "FILE", "y"}, {Work("a"), "FILE", "x"}});
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_FALSE(outcome.aborted);
    EXPECT_EQ(outcome.failedRecords, 0);
    EXPECT_TRUE(ui.boxes.empty());
    // Only the change that really happened is shown; the two others get neither a header nor an
    // error line.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"", "[復元]" + Work("b"), "\t名前：y -> b"}));
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "b", "song.ogg"}));
    EXPECT_EQ(LogKeys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
}

TEST_F(RestoreJobTest, TagRecordWithoutTheLibraryFailsWithoutCallingIt) {
    // The first app is taken down, so that the new one can start without a tag library.
    app.reset();
    StartApp(kNoTagLibrary);
    MakeFile("song.ogg", FakeMusic(7, {{"INAM", "x"}}));
    Entry({{Work("song.ogg"), "INAM", "曲"}});
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    EXPECT_TRUE(outcome.aborted);
    EXPECT_EQ(page.lines.at(2), "[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません");
    EXPECT_EQ(ui.boxes.size(), 1u);
    // The file still has a tag that could be set back, so the empty call list shows that the
    // missing library stopped the step.
    EXPECT_TRUE(TagCalls().empty());
    // Abort keeps the record, and a later run with the library present can still use it.
    EXPECT_EQ(Count(1), 1);
}

TEST_F(RestoreJobTest, ConfirmRestoreAsksWithTheSummary) {
    EXPECT_FALSE(ConfirmRestore(app->Job())); // no entry: no question
    EXPECT_TRUE(ui.boxes.empty());

    MakeFile("x");
    Entry({{Work("a"), "FILE", "x"}});
    ui.QueueAnswer(messages::BoxAnswer::No);
    EXPECT_FALSE(ConfirmRestore(app->Job()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "直前の変換を元に戻しますか？\n\n変換日時：2024年3月9日7時5分30秒\n\nパス：" + Work("a") + "\n\n");
    // The summary names the date of the entry and the old path, not the name that the item has
    // now.
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::YesNo);
    EXPECT_TRUE(WorkExists("x"));

    EXPECT_TRUE(ConfirmRestore(app->Job())); // default answer Yes
    app->options.confirmRestore = false;
    EXPECT_TRUE(ConfirmRestore(app->Job()));
    // The last call adds no box: with confirmRestore off, the answer is true without asking.
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(RestoreJobTest, CompletionNoticeWhenChosen) {
    app->options.noticeAfterJob = true;
    MakeFile("x");
    Entry({{Work("a"), "FILE", "x"}});
    RestoreThreadProc(app->Job());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "復元処理が完了しました。");
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::YesNo);
}

TEST_F(RestoreJobTest, JobClaimIsGivenBack) {
    ASSERT_EQ(app->ClaimJob(), jobs::JobClaim::Claimed);
    EXPECT_NE(app->ClaimJob(), jobs::JobClaim::Claimed);
    // The early way out without an entry has to give the claim back as well; otherwise no job
    // could be started afterwards.
    RestoreThreadProc(app->Job()); // no entry
    EXPECT_EQ(app->ClaimJob(), jobs::JobClaim::Claimed);
    MakeFile("x");
    Entry({{Work("a"), "FILE", "x"}});
    RestoreThreadProc(app->Job());
    EXPECT_FALSE(app->IsJobClaimed());
}

TEST_F(RestoreJobTest, FailedLogWriteIsReported) {
    Entry({{Work("a"), "FILE", "x"}});
    Entry({{Work("b"), "FILE", "y"}}); // y is missing: the box comes up
    // Breaks the log while the failure box is up, so the job could still read the entry but cannot
    // write when it drops the ignored record.
    ui.onBox = [this](const std::string&) { BreakLog(); };
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    jobs::RestoreOutcome outcome = RestoreThreadProc(app->Job());
    const std::string line = messages::FillText(messages::texts::kLogWriteFailed, {dir.Path() + "/sorakin.log"});
    // At least two lines, because more than one write to the log fails after the box.
    EXPECT_GE(std::count(page.lines.begin(), page.lines.end(), line), 2);
    // The entry is still in the log: the job did not do all that was asked.
    EXPECT_TRUE(outcome.logWriteFailed);
}

} // namespace
} // namespace sorakin::test
