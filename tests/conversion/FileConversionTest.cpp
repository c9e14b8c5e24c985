// SPDX-License-Identifier: GPL-2.0-or-later
// One item's conversion and rename: lines, clash suffixes, failures and answers.

#include "conversion/FileConversion.h"
#include "conversion/NamePlan.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"

#include "platform/Environment.h"
#include "platform/FolderNames.h"
#include "support/AppFixture.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace sorakin::test {
namespace {

// Converts and renames single items in a scratch folder and compares the traces this leaves: names
// on disk, lines on the page, boxes shown and records in the restore log. The first two tests call
// the name helpers alone; the rest use a fixture that starts the app and opens a log entry, whose
// records are read back as No1-0, No1-1 and so on. An answer must be queued before the call that
// asks for it, and onBox can change the disk while the box is open, which lets a retry succeed.
// Tests with their own tables restart the app and open an entry again.
TEST(NameHelpers, RemoveSpaceBeforeExtension) {
    // Just one space goes, and only if it stands directly before the last dot: "a  .b" keeps its
    // first space, "a .b.c" is left alone because its last dot follows "b", and "noext " has no
    // dot at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"kyoku .mp3", "kyoku.mp3"},
        {"a  .b", "a .b"},
        {".hidden", ".hidden"},
        {" .x", ".x"},
        {"noext ", "noext "},
        {"a. b", "a. b"},
        {"a .b.c", "a .b.c"},
        {"a.b .c", "a.b.c"},
        {"", ""},
        {"kyoku.mp3", "kyoku.mp3"},
    };
    for (const auto& [name, expected] : cases) {
        std::string changed = name;
        conversion::RemoveSpaceBeforeExtension(changed);
        EXPECT_EQ(changed, expected) << "'" << name << "'";
    }
}

TEST(NameHelpers, ClashSuffixGoesBeforeTheLastDot) {
    // A dot at the very start begins no extension, so ".bashrc" gets its suffix at the end, while
    // ".conf.json" is split at its second dot. A dot at the end still counts: "name." becomes
    // "name(12).".
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"name.ext", 2, "name(2).ext"}, {"a.b.c", 2, "a.b(2).c"},           {"folder", 3, "folder(3)"},
        {".bashrc", 2, ".bashrc(2)"},   {".conf.json", 2, ".conf(2).json"}, {"name.", 12, "name(12)."},
    };
    for (const auto& [base, n, expected] : cases) {
        EXPECT_EQ(conversion::InsertClashSuffix(base, n), expected);
    }
}

class FileConversionTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        StartApp();
        // The log belongs to the app, so the entry can be opened only after StartApp. A test that
        // resets the app has to repeat both steps, or its records would have no entry to go to.
        app->restoreLog.BeginEntry();
    }
    // An item's output starts with an empty line and its heading, so the first message about the
    // item is at index 2 of page.lines.
    std::vector<std::string> Header(const std::string& path) const { return {"", "[変換]" + path}; }

    // The failure box is put together from this text, the path with the system's reason if there
    // is one, and kBoxTail.
    const std::string kBoxText = "書き込みに失敗しました。\nパス：";
    const std::string kBoxTail = "\n\nファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性になって"
                                 "いないか確認してください。";
};

TEST_F(FileConversionTest, FinalNameIsLeftAlone) {
    MakeFile("already-final.txt");
    EXPECT_EQ(ConvertPath(app->Job(), Work("already-final.txt")), conversion::ItemOutcome::Unchanged);
    EXPECT_EQ(page.lines, Header(Work("already-final.txt")));
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"already-final.txt"}));
    // An item that keeps its name leaves no trace in the log: even the entry's record count is not
    // written.
    EXPECT_EQ(LogValue("No1-Count"), "<missing>");
}

TEST_F(FileConversionTest, RenameIsRecordedAndReported) {
    MakeFile("a:b .txt", "payload");
    EXPECT_EQ(ConvertPath(app->Job(), Work("a:b .txt")), conversion::ItemOutcome::Changed);
    // Two changes meet here: the table turns ":" into "(colon)", and the space before the
    // extension is dropped.
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a(colon)b.txt"}));
    EXPECT_EQ(dir.ReadFile("work/a(colon)b.txt"), "payload");
    std::vector<std::string> expected = Header(Work("a:b .txt"));
    expected.emplace_back("\t名前：a:b .txt -> a(colon)b.txt");
    EXPECT_EQ(page.lines, expected);
    // The record pairs the full old path with the new name alone, without its folder.
    EXPECT_EQ(LogValue("No1-0-Path"), Work("a:b .txt"));
    EXPECT_EQ(LogValue("No1-0-Type"), "FILE");
    EXPECT_EQ(LogValue("No1-0-Data"), "a(colon)b.txt");
}

TEST_F(FileConversionTest, JapaneseNamesThroughKakasi) {
    struct Case {
        bool romaji;
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {true, "曲名 .mp3", "kyokumei.mp3"},
        {true, "漢字のファイル名.mp3", "kanji no fairu mei.mp3"},
        {true, "テスト", "tesuto"},
        {false, "かな.txt", "ｶﾅ.txt"},
        {false, "日本語 タイトル", "ﾆﾎﾝｺﾞ ﾀｲﾄﾙ"},
    };
    for (const Case& c : cases) {
        // The mode is set on the app's options before Job() is called again, so one app serves
        // both kinds of conversion.
        app->options.mode = c.romaji ? text::ConversionMode::Romaji : text::ConversionMode::HalfWidthKatakana;
        // The file holds its own old name, so reading that text back under the new name proves
        // that the right item was moved.
        MakeFile(c.name, c.name);
        EXPECT_EQ(ConvertPath(app->Job(), Work(c.name)), conversion::ItemOutcome::Changed) << c.name;
        EXPECT_EQ(dir.ReadFile("work/" + c.expected), c.name);
        EXPECT_EQ(page.lines.back(), "\t名前：" + c.name + " -> " + c.expected);
    }
}

TEST_F(FileConversionTest, ClashesGetTheNextFreeSuffix) {
    MakeFile("a:b.c.d", "new");
    MakeFile("a(colon)b.c.d", "one");
    MakeFile("a(colon)b.c(2).d", "two");
    MakeFolder("f:g");
    MakeFolder("f(colon)g");
    // Both "a(colon)b.c.d" and its "(2)" are taken, so the item becomes number 3. The file is
    // converted before the folder, which makes their records No1-0 and No1-1.
    EXPECT_EQ(ConvertPath(app->Job(), Work("a:b.c.d")), conversion::ItemOutcome::Changed);
    EXPECT_EQ(ConvertPath(app->Job(), Work("f:g")), conversion::ItemOutcome::Changed);
    EXPECT_EQ(dir.ReadFile("work/a(colon)b.c(3).d"), "new");
    EXPECT_EQ(dir.ReadFile("work/a(colon)b.c.d"), "one");
    EXPECT_EQ(dir.ReadFile("work/a(colon)b.c(2).d"), "two");
    EXPECT_TRUE(WorkExists("f(colon)g(2)"));
    EXPECT_EQ(LogValue("No1-0-Data"), "a(colon)b.c(3).d");
    EXPECT_EQ(LogValue("No1-1-Data"), "f(colon)g(2)");
    // The whole page is searched because the lines of the folder converted afterwards follow this
    // one.
    EXPECT_NE(std::find(page.lines.begin(), page.lines.end(), "\t名前：a:b.c.d -> a(colon)b.c(3).d"), page.lines.end());
}

TEST_F(FileConversionTest, DanglingLinkCountsAsTaken) {
    MakeFile("l:k", "file");
    // The link's target is never created, so a check that follows links would call the name free,
    // and a plain rename would then replace the link.
    std::filesystem::create_symlink(Work("nowhere"), Work("l(colon)k"));
    EXPECT_EQ(ConvertPath(app->Job(), Work("l:k")), conversion::ItemOutcome::Changed);
    EXPECT_TRUE(std::filesystem::is_symlink(Work("l(colon)k")));
    EXPECT_EQ(dir.ReadFile("work/l(colon)k(2)"), "file");
}

TEST_F(FileConversionTest, FolderIsOneItem) {
    MakeFolder("x:y");
    MakeFile("x:y/in:side");
    // The slash must be gone before the name is split off, as the record and the heading below
    // show the path without it.
    EXPECT_EQ(ConvertPath(app->Job(), Work("x:y") + "/"),
              conversion::ItemOutcome::Changed); // a trailing slash names the folder
    // Only the folder's own name is converted; "in:side" keeps its colon.
    EXPECT_TRUE(WorkExists("x(colon)y/in:side"));
    EXPECT_EQ(LogValue("No1-0-Path"), Work("x:y"));
    EXPECT_EQ(page.lines[1], "[変換]" + Work("x:y"));
}

TEST_F(FileConversionTest, CaseOnlyDifferenceIsARename) {
    dir.WriteFile("ConvFilename.txt", "ABC=abc\n");
    // The new table takes effect only in an app started after it was written, so the one from
    // SetUp is dropped first.
    app.reset();
    StartApp();
    app->restoreLog.BeginEntry();
    MakeFile("ABC.txt");
    EXPECT_EQ(ConvertPath(app->Job(), Work("ABC.txt")), conversion::ItemOutcome::Changed);
    // The item's own old name must not count as a clash, so "abc.txt" gets no suffix.
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"abc.txt"}));
}

TEST_F(FileConversionTest, ANameTakenAfterTheFolderWasReadGetsTheNextNameAndNothingIsReplaced) {
    // Enough items in one folder for the job to read the folder's names once.
    const int items = platform::FolderNames::kLookupsBeforeList + 4;
    for (int i = 0; i < items; ++i) {
        MakeFile("f:" + std::to_string(i));
    }
    // All items but the last are converted here, three more than kLookupsBeforeList, so the
    // folder's names have been listed before the next file appears.
    for (int i = 0; i + 1 < items; ++i) {
        ASSERT_EQ(ConvertPath(app->Job(), Work("f:" + std::to_string(i))), conversion::ItemOutcome::Changed);
    }
    const std::string last = std::to_string(items - 1);
    // Another program takes the last item's new name after the list was read.
    MakeFile("f(colon)" + last, "someone else's");
    // The list read earlier does not hold the name just taken. The clash has to be noticed at the
    // rename itself, after which the item moves on to "(2)" and the other program's file keeps its
    // content.
    ASSERT_EQ(ConvertPath(app->Job(), Work("f:" + last)), conversion::ItemOutcome::Changed);
    EXPECT_EQ(dir.ReadFile("work/f(colon)" + last), "someone else's");
    EXPECT_EQ(dir.ReadFile("work/f(colon)" + last + "(2)"), "content");
    EXPECT_EQ(LogValue("No1-" + last + "-Data"), "f(colon)" + last + "(2)");
    // The converted items are all still there, plus the one file from outside: a replaced file
    // would make the count one too low.
    EXPECT_EQ(WorkList().size(), static_cast<std::size_t>(items + 1));
}
TEST_F(FileConversionTest, FailedRenameAsksAndFollowsTheAnswer) {
    struct Case {
        messages::BoxAnswer answer;
        conversion::ItemOutcome result;
        bool failed;
    };
    for (const Case& c : {Case{messages::BoxAnswer::Ignore, conversion::ItemOutcome::Unchanged, true},
                          Case{messages::BoxAnswer::Abort, conversion::ItemOutcome::Aborted, false}}) {
        // Lines and boxes pile up over the passes, so both are emptied before the exact
        // comparisons below.
        page.lines.clear();
        ui.boxes.clear();
        ui.QueueAnswer(c.answer);
        // The item is gone: the rename fails without a clash.
        conversion::ItemResult result = ConvertItem(app->Job(), Work("gone:file"));
        EXPECT_EQ(result.outcome, c.result);
        if (c.answer == messages::BoxAnswer::Ignore) {
            EXPECT_TRUE(result.failed);
        }
        std::vector<std::string> expected = Header(Work("gone:file"));
        // The system's reason follows; the item may come back, so Retry stays the default.
        const std::string reason = std::string(" (") + std::strerror(ENOENT) + ")";
        expected.push_back("[◆エラー]リネーム失敗 : gone(colon)file" + reason);
        EXPECT_EQ(page.lines, expected);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, kBoxText + Work("gone:file") + reason + kBoxTail);
        EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::AbortRetryIgnore);
    }
    // Neither answer leaves a record behind, although the record is written before the rename is
    // tried.
    EXPECT_EQ(LogValue("No1-Count"), "<missing>");
}

TEST_F(FileConversionTest, RetryRenamesOnceTheItemIsBack) {
    ui.QueueAnswer(messages::BoxAnswer::Retry);
    // The file appears while the question is open, so the second try finds it. Without this the
    // retry would fail again and ask once more, with no answer queued.
    ui.onBox = [this](const std::string&) { MakeFile("late:file"); };
    EXPECT_EQ(ConvertPath(app->Job(), Work("late:file")), conversion::ItemOutcome::Changed);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"late(colon)file"}));
    EXPECT_EQ(page.lines.back(), "\t名前：late:file -> late(colon)file");
}

TEST_F(FileConversionTest, ConvertedNameWithASlashIsNotUsed) {
    // A table without the slash line, and an after table that makes one.
    dir.WriteFile("ConvFilename.txt", "x=x\n");
    dir.WriteFile("ConvAfter.txt", "SLASH=/\n");
    app.reset();
    StartApp();
    app->restoreLog.BeginEntry();
    // With a folder "a" in place, renaming to "a/b" would succeed and move the file into it. Only
    // the check of the converted name can stop that.
    MakeFolder("a");
    MakeFile("aSLASHb");
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    EXPECT_EQ(ConvertPath(app->Job(), Work("aSLASHb")), conversion::ItemOutcome::Unchanged);
    // The name is refused without asking the system, so no reason in brackets follows it.
    EXPECT_EQ(page.lines.back(), "[◆エラー]リネーム失敗 : a/b");
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"a", "aSLASHb"}));
}

TEST_F(FileConversionTest, PathsThatCannotBeConvertedAreRefused) {
    MakeFile("line\nbreak:x");
    MakeFile("carriage\rreturn:x");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Work("line\nbreak:x"), "[◆エラー]改行を含むパスは変換できません"},
        {Work("carriage\rreturn:x"), "[◆エラー]改行を含むパスは変換できません"},
        {"/", "[◆エラー]名前のないパスは変換できません"},
        {"///", "[◆エラー]名前のないパスは変換できません"},
        {Work("."), "[◆エラー]名前のないパスは変換できません"},
        {Work(".."), "[◆エラー]名前のないパスは変換できません"},
    };
    for (const auto& [path, line] : cases) {
        // Each path is judged by its own three lines: the empty one, the heading and the refusal.
        page.lines.clear();
        conversion::ItemResult result = ConvertItem(app->Job(), path);
        EXPECT_EQ(result.outcome, conversion::ItemOutcome::Unchanged);
        EXPECT_TRUE(result.failed);
        ASSERT_EQ(page.lines.size(), 3u);
        EXPECT_EQ(page.lines[2], line);
        // The heading still shows the path, but its line breaks are replaced, so one path cannot
        // spread over several lines of the page.
        EXPECT_EQ(page.lines[1].find_first_of("\r\n"), std::string::npos);
    }
    // A refusal is final, so nobody is asked: another try could not change the path.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"carriage\rreturn:x", "line\nbreak:x"}));
    EXPECT_EQ(LogValue("No1-Count"), "<missing>");
}

TEST_F(FileConversionTest, RelativePathIsRecordedInFull) {
    MakeFile("rel:name");
    std::string previous = std::filesystem::current_path();
    ASSERT_EQ(chdir(WorkFolder().c_str()), 0);
    conversion::ItemOutcome result = ConvertPath(app->Job(), "rel:name");
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked; a failed check then cannot leave later tests in the wrong folder.
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(result, conversion::ItemOutcome::Changed);
    // The system reports the current folder with its links resolved, so the expected path is made
    // canonical to match even where the scratch folder is reached through a link.
    EXPECT_EQ(LogValue("No1-0-Path"), std::filesystem::canonical(WorkFolder()).string() + "/rel:name");
}

TEST_F(FileConversionTest, RelativePathWithoutACurrentFolderIsRefused) {
    MakeFolder("gone");
    std::string previous = std::filesystem::current_path();
    ASSERT_EQ(chdir(Work("gone").c_str()), 0);
    // Linux lets a process stay in a folder that has been removed, but asking for the current path
    // then fails, which is the state this test needs.
    std::filesystem::remove(Work("gone"));
    conversion::ItemResult result = ConvertItem(app->Job(), "rel:name");
    ASSERT_EQ(chdir(previous.c_str()), 0);
    EXPECT_EQ(result.outcome, conversion::ItemOutcome::Unchanged);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(page.lines.back(), "[◆エラー]現在のフォルダが読み取れないため、相対パスは変換できません");
}

TEST_F(FileConversionTest, RenameWhoseRecordCannotBeWritten) {
    // The record comes first: without it the item is never renamed.
    struct Case {
        messages::BoxAnswer answer;
        conversion::ItemOutcome result;
        const char* nameAfter;
    };
    // Ignore and Abort both leave "r:1" in place and differ in the outcome and the failed flag;
    // only Retry gets as far as the rename.
    for (const Case& c : {Case{messages::BoxAnswer::Ignore, conversion::ItemOutcome::Unchanged, "r:1"},
                          Case{messages::BoxAnswer::Abort, conversion::ItemOutcome::Aborted, "r:1"},
                          Case{messages::BoxAnswer::Retry, conversion::ItemOutcome::Changed, "r(colon)1"}}) {
        SCOPED_TRACE(c.nameAfter);
        MakeFile("r:1");
        page.lines.clear();
        ui.boxes.clear();
        BreakLog();
        ui.QueueAnswer(c.answer);
        // The log is broken for the first try and mended while the box is open, so a retry can
        // write its record and go on to rename the item.
        ui.onBox = [this](const std::string&) { MendLog(); };
        conversion::ItemResult result = ConvertItem(app->Job(), Work("r:1"));
        ui.onBox = nullptr;
        EXPECT_EQ(result.outcome, c.result);
        EXPECT_EQ(result.failed, c.answer == messages::BoxAnswer::Ignore);
        EXPECT_EQ(WorkList(), (std::vector<std::string>{c.nameAfter}));
        // The item is removed under whichever name it now has, so that the next pass can make
        // "r:1" afresh and again find "r(colon)1" free.
        std::filesystem::remove(Work(c.nameAfter));
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The box names the log, not the item, since the log is what could not be written.
        EXPECT_EQ(ui.boxes[0].text, kBoxText + dir.Path() + "/sorakin.log" + kBoxTail);
        EXPECT_EQ(page.lines.at(2),
                  messages::FillText(messages::texts::kLogWriteFailed, {dir.Path() + "/sorakin.log"}));
        if (c.answer == messages::BoxAnswer::Retry) {
            EXPECT_EQ(page.lines.at(3), "\t名前：r:1 -> r(colon)1");
            // The retry's record has number 0 because the two earlier passes left none in the
            // entry.
            EXPECT_EQ(LogValue("No1-0-Data"), "r(colon)1");
        } else {
            EXPECT_EQ(page.lines.size(), 3u);
        }
    }
}

TEST_F(FileConversionTest, ClashRecordNamesTheNameTheItemGets) {
    // The converted name and its first suffix are taken: the record, written
    // before the rename, already names the free one.
    MakeFile("t:1", "item");
    MakeFile("t(colon)1", "first");
    MakeFile("t(colon)1(2)", "second");
    EXPECT_EQ(ConvertItem(app->Job(), Work("t:1")).outcome, conversion::ItemOutcome::Changed);
    EXPECT_EQ(dir.ReadFile("work/t(colon)1(3)"), "item");
    EXPECT_EQ(LogValue("No1-0-Data"), "t(colon)1(3)");
    EXPECT_EQ(dir.ReadFile("work/t(colon)1"), "first");
}

TEST_F(FileConversionTest, NameTooLongIsReportedAsTooLong) {
    // Each ":" becomes "(colon)": 41 bytes become 281, more than any Linux file system takes.
    const std::string name = "u" + std::string(40, ':');
    std::string converted = "u";
    for (int i = 0; i < 40; ++i) {
        converted += "(colon)";
    }
    MakeFile(name);
    ui.QueueAnswer(messages::BoxAnswer::Ignore);
    conversion::ItemResult result = ConvertItem(app->Job(), Work(name));
    EXPECT_EQ(result.outcome, conversion::ItemOutcome::Unchanged);
    EXPECT_TRUE(result.failed);
    ASSERT_EQ(ui.boxes.size(), 1u);
    // This case has a text of its own after the path, in place of the usual advice in kBoxTail.
    EXPECT_EQ(ui.boxes[0].text, kBoxText + Work(name) + "\n\n変換後の名前が長すぎます（255バイトまで）。");
    // Trying the same name again cannot help: Ignore is the default button.
    EXPECT_EQ(ui.boxes[0].buttons, messages::BoxButtons::AbortRetryIgnoreDefaultIgnore);
    EXPECT_EQ(page.lines.back(), "[◆エラー]名前が長すぎます : " + converted);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{name}));
    EXPECT_EQ(LogValue("No1-Count"), "<missing>");
}

TEST_F(FileConversionTest, AnItemIsFailedOnlyWhenNoDictionaryConvertedIt) {
    MakeFile("plain.txt");
    MakeFile("東京.txt");
    // A name that is final already is no failure while the dictionary is there.
    conversion::ItemResult result = ConvertItem(app->Job(), Work("plain.txt"));
    EXPECT_EQ(result.outcome, conversion::ItemOutcome::Unchanged);
    EXPECT_FALSE(result.failed);

    // The variable belongs to the whole process. Its old value is saved here and put back right
    // after the conversion, before any check, so that later tests find their dictionary again.
    const std::optional<std::string> savedKanwa = platform::GetEnv("KANWADICTPATH");
    platform::SetEnv("KANWADICTPATH", dir / "missing-kanwadict");
    page.lines.clear();
    // Reading these characters takes the dictionary, so pointing to a missing one makes the item
    // fail and keep its name.
    result = ConvertItem(app->Job(), Work("東京.txt"));
    if (savedKanwa) {
        platform::SetEnv("KANWADICTPATH", *savedKanwa);
    } else {
        // A variable that was not set is removed again, as an empty value would not be the same as
        // none.
        platform::UnsetEnv("KANWADICTPATH");
    }
    EXPECT_EQ(result.outcome, conversion::ItemOutcome::Unchanged);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"plain.txt", "東京.txt"}));
    ASSERT_EQ(page.lines.size(), 3u);
    EXPECT_EQ(page.lines[2], "[◆エラー]KAKASIの辞書を開けません: " + (dir / "missing-kanwadict"));
}

TEST_F(FileConversionTest, ConvertNameChangesNothingOnDisk) {
    MakeFile("d:e .txt");
    EXPECT_EQ(ConvertName(app->Job(), "d:e .txt"), "d(colon)e.txt");
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"d:e .txt"}));
    // The converted name is only returned: no heading or rename line is written for it.
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(FileConversionTest, RenameItemAppliesTheFileNameTable) {
    MakeFile("old");
    EXPECT_EQ(RenameItem(app->Job(), WorkFolder(), "old", "new|name"), conversion::RenameOutcome::Renamed);
    EXPECT_EQ(WorkList(), (std::vector<std::string>{"new(pipeline)name"}));
    // The table is applied before the names are compared, so "new|name" turns into the name the
    // item already has and nothing is left to do.
    EXPECT_EQ(RenameItem(app->Job(), WorkFolder(), "new(pipeline)name", "new|name"),
              conversion::RenameOutcome::SameName);
    EXPECT_EQ(RenameItem(app->Job(), WorkFolder(), "missing", "other"), conversion::RenameOutcome::Failed);
}

} // namespace
} // namespace sorakin::test
