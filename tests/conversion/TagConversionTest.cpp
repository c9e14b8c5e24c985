// SPDX-License-Identifier: GPL-2.0-or-later
// Tag conversion through a fake tag library: fields per kind, lines, records.

#include "conversion/TagConversion.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"

#include "conversion/FileConversion.h"
#include "support/AppFixture.h"
#include "support/LogKeyAccess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace sorakin::test {
namespace {

// Pins the exact field list per kind. Vectors are compared element by element, so order counts as
// well as content: conversion goes through a file in list order, and that order shows in the page
// lines and in the record numbers.
TEST(TagFields, ListsPerKind) {
    const auto& mp3 = conversion::TagFieldsForKind(tagbinding::TagKind::Mp3);
    // The total is used again in FieldsThatStayTheSameAreNotSaved, where the expected number of
    // library calls is worked out from 30 fields. A change to this list has to be carried over
    // there.
    ASSERT_EQ(mp3.size(), 30u);
    EXPECT_EQ(mp3.front(), "INAM_v1");
    EXPECT_EQ(mp3[1], "INAM_v2");
    EXPECT_EQ(mp3.back(), "TRACK_APE");
    for (const std::string& field : mp3) {
        EXPECT_EQ(field.find("ICRD"), std::string::npos);
        if (field.ends_with("_v1")) {
            EXPECT_TRUE(field == "INAM_v1" || field == "IART_v1" || field == "IPRD_v1" || field == "ICMT_v1");
        }
    }
    const std::vector<std::string> riff{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};
    // A WAV's ID3 chunk, and the ID3 tags of a TrueAudio file (kind 8), hold the MP3 list's fields.
    const std::vector<std::string> v2{"INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2", "IGNR_v2", "ICOP_v2",
                                      "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"};
    const std::vector<std::string> v1{"INAM_v1", "IART_v1", "IPRD_v1", "ICMT_v1"};
    // The first list is taken by value, so the caller's list stays as it is while the others are
    // appended in order. WAV comes to 10 + 11 = 21 fields, APE to 7 + 4 + 11 = 22.
    const auto joined = [](std::vector<std::string> fields, const std::vector<std::vector<std::string>>& more) {
        for (const auto& list : more) {
            fields.insert(fields.end(), list.begin(), list.end());
        }
        return fields;
    };
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Wav), joined(riff, {v2}));
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Avi), riff);
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Vqf),
              (std::vector<std::string>{"INAM", "IART", "ICMT", "ICOP", "FILE"}));
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Wma),
              (std::vector<std::string>{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK", "ICOP"}));
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Ogg),
              (std::vector<std::string>{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK"}));
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Ape),
              joined(conversion::TagFieldsForKind(tagbinding::TagKind::Ogg), {v1, v2}));
    // For MP3 only membership is checked here, not position: the 4 + 11 = 15 ID3 names must all be
    // among its 30 fields.
    for (const std::string& field : joined(v1, {v2})) {
        EXPECT_NE(std::find(mp3.begin(), mp3.end(), field), mp3.end()) << field;
    }
    EXPECT_EQ(conversion::TagFieldsForKind(tagbinding::TagKind::Mp4),
              (std::vector<std::string>{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "IGRP", "COMPOSER", "TOOL"}));
    // Numbers without a list give an empty one rather than an error. The fake library reports kind
    // 0 for a file that is not in its own format, so 0 also stands for ordinary foreign files.
    for (int kind : {0, 6, 10, -1}) {
        EXPECT_TRUE(conversion::TagFieldsForKind(static_cast<tagbinding::TagKind>(kind)).empty()) << kind;
    }
}

class TagConversionTest : public AppTest {
protected:
    // The dictionary is written before StartApp, so the application starts with it in place.
    // BeginEntry then opens the restore log entry whose keys the tests read as "No1-...".
    void SetUp() override {
        AppTest::SetUp();
        // Upper-case words become lower case: a change that needs no dictionary.
        dir.WriteFile("ConvBefore.txt", "TITLE=title\nARTIST=artist\n");
        StartApp(FAKE_MP3INFP_PATH);
        app->restoreLog.BeginEntry();
    }
    std::string Song() const { return Work("song.mp3"); }
};

TEST_F(TagConversionTest, OptionOffCallsNothing) {
    app->options.convertTags = false;
    MakeFile("song.mp3", FakeMusic(1, {{"INAM_v2", "TITLE"}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Song()), conversion::TagResult{});
    EXPECT_EQ(ConvertPath(app->Job(), Song()), conversion::ItemOutcome::Unchanged);
    // Not even a Load is allowed with the option off, neither from the tag step alone nor from the
    // whole conversion of the path.
    EXPECT_TRUE(TagCalls().empty());
}

TEST_F(TagConversionTest, LibraryNotLoadedDoesNothing) {
    app.reset();
    StartApp(kNoTagLibrary);
    MakeFile("song.mp3", FakeMusic(1, {{"INAM_v2", "TITLE"}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Song()), conversion::TagResult{});
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(TagConversionTest, FieldsThatStayTheSameAreNotSaved) {
    // One value is already in lower case and one is empty. Both come out of conversion as they
    // went in, so there is nothing to set, save or record.
    MakeFile("song.mp3", FakeMusic(1, {{"INAM_v2", "title"}, {"IART_v2", ""}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Song()), conversion::TagResult{});
    EXPECT_TRUE(page.lines.empty());
    auto calls = TagCalls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.starts_with("Save"); }), 0);
    // The sum is 2 + 60 = 62 and is exact, so a SetValue on top of these reads would fail the test
    // too.
    EXPECT_EQ(calls.size(), 2u + 2 * 30u); // Load, GetType, per field a GetValue of it and of its second value
    // The entry was begun in SetUp, yet it has no count: beginning an entry alone leaves no key in
    // the log.
    EXPECT_EQ(LogValue("No1-Count"), "<missing>");
}

TEST_F(TagConversionTest, EachFlavourIsConvertedAndRecordedInOrder) {
    // The file holds v2 before v1 on purpose. Lines and records must follow the field list, v1
    // first, and not the order in the file.
    MakeFile("song.mp3", FakeMusic(1, {{"INAM_v2", "TITLE 2"}, {"INAM_v1", "TITLE 1"}, {"IART_APE", "ARTIST"}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Song()), (conversion::TagResult{conversion::TagSave::Saved, 3}));
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"\tタグ：(INAM_v1)TITLE 1 -> title 1", "\tタグ：(INAM_v2)TITLE 2 -> title 2",
                                        "\tタグ：(IART_APE)ARTIST -> artist"}));
    // The fake replaces a value in place, so the saved file keeps its own field order, v2 first,
    // although v1 was converted first.
    EXPECT_EQ(dir.ReadFile("work/song.mp3"),
              FakeMusic(1, {{"INAM_v2", "title 2"}, {"INAM_v1", "title 1"}, {"IART_APE", "artist"}}));
    EXPECT_EQ(LogValue("No1-Count"), "3");
    EXPECT_EQ(LogValue("No1-0-Type"), "INAM_v1");
    EXPECT_EQ(LogValue("No1-0-Data"), "TITLE 1");
    EXPECT_EQ(LogValue("No1-1-Type"), "INAM_v2");
    EXPECT_EQ(LogValue("No1-2-Type"), "IART_APE");
    EXPECT_EQ(LogValue("No1-2-Path"), Song());
}

// A file's kana sort values are the readings of its fields and of the parts
// of its name that hold them; a sort value in Latin letters is not a reading.
TEST_F(TagConversionTest, KanaSortValuesAreReadingsOfTheFieldsAndTheName) {
    // Artist and album carry the proof: the artist's sort value reads differently from its kanji
    // taken one by one, and the album's sort value is in Latin letters. The title reads "kanden"
    // with or without its sort value.
    const std::string original = FakeMusic(1, {{"INAM_v2", "感電"},
                                               {"SORT:INAM_v2", "かんでん"},
                                               {"IART_v2", "米津玄師"},
                                               {"SORT:IART_v2", "ヨネヅ ケンシ"},
                                               {"IPRD_v2", "東京"},
                                               {"SORT:IPRD_v2", "Tokyo"}});
    // The first three members are options to set. The name is the expected file name, and the last
    // three are the expected tag values after conversion.
    struct Case {
        bool sortTags;
        bool convertTags;
        reading::RomajiStyle style;
        const char* name;
        const char* title;
        const char* artist;
        const char* album;
    };
    // Without sort values 米津玄師 becomes "kome tsu gen shi"; with them ヨネヅ ケンシ gives "yonezu
    // kenshi". The album stays "toukyou" in the second case despite its sort value "Tokyo", and
    // the Hepburn "tokyo" in lower case shows that the style made it, not a copy of that value.
    for (const Case& c :
         {Case{false, true, reading::RomajiStyle::Kakasi, "kome tsu gen shi - kanden.mp3", "kanden", "kome tsu gen shi",
               "toukyou"},
          Case{true, true, reading::RomajiStyle::Kakasi, "yonezu kenshi - kanden.mp3", "kanden", "yonezu kenshi",
               "toukyou"},
          Case{true, true, reading::RomajiStyle::Hepburn, "yonezu kenshi - kanden.mp3", "kanden", "yonezu kenshi",
               "tokyo"},
          // Tags off: the name is still read from the sort values, the tags stay.
          Case{true, false, reading::RomajiStyle::Kakasi, "yonezu kenshi - kanden.mp3", "感電", "米津玄師", "東京"}}) {
        app->options.reading.sortTags = c.sortTags;
        app->options.reading.romaji.style = c.style;
        app->options.convertTags = c.convertTags;
        // The fake keeps calls.log beside the song, so emptying the folder removes the earlier
        // calls as well as the renamed file. Otherwise the count of loads below would add up over
        // the cases.
        std::filesystem::remove_all(WorkFolder());
        std::filesystem::create_directory(WorkFolder());
        MakeFile("米津玄師 - 感電.mp3", original);
        EXPECT_EQ(ConvertPath(app->Job(), Work("米津玄師 - 感電.mp3")), conversion::ItemOutcome::Changed);
        // This has to be an ASSERT, because the next step reads the file under its new name.
        ASSERT_TRUE(std::filesystem::exists(Work(c.name))) << c.name << "\n" << page.lines.back();
        const std::string tags = dir.ReadFile("work/" + std::string(c.name));
        // The search text ends with the line break, so the whole value must match and not just its
        // beginning. The same text also occurs inside the "SORT:" line, but the values there
        // differ from the expected ones.
        EXPECT_NE(tags.find(std::string("INAM_v2=") + c.title + "\n"), std::string::npos) << tags;
        EXPECT_NE(tags.find(std::string("IART_v2=") + c.artist + "\n"), std::string::npos) << tags;
        EXPECT_NE(tags.find(std::string("IPRD_v2=") + c.album + "\n"), std::string::npos) << tags;
        // The sort values are read, never changed.
        EXPECT_NE(tags.find("SORT:IART_v2=ヨネヅ ケンシ\n"), std::string::npos) << tags;
        // The readings come from the load that converts the tags: one load.
        const std::vector<std::string> calls = TagCalls();
        // The condition groups as (sortTags or convertTags) ? 1 : 0. Each of the four cases sets
        // at least one of the two, so one load is expected every time.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& call) { return call.starts_with("Load "); }),
                  c.sortTags || c.convertTags ? 1 : 0)
            << c.name;
    }
    app->options.convertTags = true;
}

TEST_F(TagConversionTest, RefusedValueIsNeitherCountedNorRecorded) {

    // The fake fails SetValue for INAM only. One refused field must not keep the rest of the file
    // from being converted and saved.
    MakeFile("song.mp3", FakeMusic(7, {{"INAM", "TITLE"}, {"IART", "ARTIST"}}, {"!refuse=INAM"}));
    bool error = false;
    // The result and the error flag are separate: the file counts as saved with one field, and the
    // flag still tells that something went wrong on the way.
    EXPECT_EQ(ConvertFileTags(app->Job(), Song(), &error), (conversion::TagResult{conversion::TagSave::Saved, 1}));
    EXPECT_TRUE(error);
    // The line with old and new value comes out before the library has accepted the value, so a
    // refused field shows both its change line and the error.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"\tタグ：(INAM)TITLE -> title", "[◆エラー]mp3infp_SetValue()",
                                                    "\tタグ：(IART)ARTIST -> artist"}));
    EXPECT_EQ(LogValue("No1-Count"), "1");
    // Record 0 is the artist: the refused title leaves no gap in the numbering.
    EXPECT_EQ(LogValue("No1-0-Type"), "IART");
}

TEST_F(TagConversionTest, UnreadableFieldIsLeftAsItIsWithAnErrorLine) {
    MakeFile("song.mp3", FakeMusic(1, {{"ICMT_v2", "COMMENT"}, {"INAM_v2", "TITLE"}}, {"!unreadable=ICMT_v2"}));
    bool error = false;
    EXPECT_EQ(ConvertFileTags(app->Job(), Song(), &error), (conversion::TagResult{conversion::TagSave::Saved, 1}));
    EXPECT_TRUE(error);
    // The comment field stands first in the file but after the title in the field list, hence the
    // error line comes second.
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"\tタグ：(INAM_v2)TITLE -> title",
                                        "[◆エラー]タグ情報の読み出し mp3infp_GetValue() 失敗 : (ICMT_v2)"}));
    auto calls = TagCalls();
    // A field that could not be read must not be written either, since its present content is
    // unknown and would be lost.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetValue ICMT_v2"), 0);
    EXPECT_EQ(LogValue("No1-Count"), "1");
    EXPECT_EQ(LogValue("No1-0-Type"), "INAM_v2");
}

TEST_F(TagConversionTest, SaveRefusedThenRetryRecordsOnce) {
    // The fake counts failed saves per path, inode and modification time. A failed save does not
    // touch the file, so the retry meets a count of 1, and 1 < 1 no longer refuses it.
    MakeFile("song.mp3", FakeMusic(7, {{"INAM", "TITLE"}}, {"!failsave=1"}));
    ui.QueueAnswer(messages::BoxAnswer::Retry);
    EXPECT_EQ(ConvertPath(app->Job(), Song()), conversion::ItemOutcome::Changed);
    // The fake library gives no reason: the line names the file alone.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"", "[変換]" + Song(), "\tタグ：(INAM)TITLE -> title",
                                                    "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : " + Song(),
                                                    "\tタグ：(INAM)TITLE -> title"}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("パス：" + Song()), std::string::npos);
    // The records of the failed attempt must be gone before the second one writes its own;
    // otherwise the count would be 2.
    EXPECT_EQ(LogValue("No1-Count"), "1");
    EXPECT_EQ(LogValue("No1-0-Data"), "TITLE");
}

TEST_F(TagConversionTest, SaveFailureGivesTheSystemsReasonAndFittingDefault) {
    struct Case {
        int error;
        messages::BoxButtons buttons;
    };
    // With a read-only file system the box preselects Ignore, while a full disk gets the plain set
    // of buttons.
    for (const Case& c : {Case{EROFS, messages::BoxButtons::AbortRetryIgnoreDefaultIgnore},
                          Case{ENOSPC, messages::BoxButtons::AbortRetryIgnore}}) {
        SCOPED_TRACE(c.error);
        // Lines and boxes pile up over the rounds, and the checks below rely on line index 3 and
        // on exactly one box.
        page.lines.clear();
        ui.boxes.clear();
        MakeFile("song.mp3",
                 FakeMusic(7, {{"INAM", "TITLE"}}, {"!failsave=1", "!saveerrno=" + std::to_string(c.error)}));
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        EXPECT_EQ(ConvertPath(app->Job(), Song()), conversion::ItemOutcome::Unchanged);
        const std::string reason = std::string(" (") + std::strerror(c.error) + ")";
        // Index 3 follows from the lines before it: an empty line, the path, the change line, then
        // the error.
        EXPECT_EQ(page.lines.at(3), "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : " + Song() + reason);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("パス：" + Song() + reason + "\n"), std::string::npos) << ui.boxes[0].text;
        EXPECT_EQ(ui.boxes[0].buttons, c.buttons);
        EXPECT_EQ(LogValue("No1-Count"), "<missing>");
    }
}

TEST_F(TagConversionTest, SaveRefusedAnswers) {
    for (auto [answer, result] : {std::pair{messages::BoxAnswer::Ignore, conversion::ItemOutcome::Unchanged},
                                  std::pair{messages::BoxAnswer::Abort, conversion::ItemOutcome::Aborted}}) {
        MakeFile("song.mp3", FakeMusic(7, {{"INAM", "TITLE"}}, {"!failsave=1"}));
        ui.QueueAnswer(answer);
        EXPECT_EQ(ConvertPath(app->Job(), Song()), result);
        EXPECT_EQ(LogValue("No1-Count"), "<missing>");
    }
}

TEST_F(TagConversionTest, KindsWithoutAListReadNothing) {
    for (int kind : {0, 6}) {
        // The log of the first kind would otherwise show up in the exact list of calls for the
        // second. Removing a file that does not exist is no error, which covers the first round.
        std::filesystem::remove(Work("calls.log"));
        MakeFile("song.mp3", FakeMusic(kind, {{"INAM", "TITLE"}}));
        EXPECT_EQ(ConvertFileTags(app->Job(), Song()), conversion::TagResult{});
        EXPECT_EQ(TagCalls(), (std::vector<std::string>{"Load " + Song(), "GetType"}));
    }
}

TEST_F(TagConversionTest, LoadFailureIsReportedAndTheNameGoesOn) {
    MakeFile("TITLE.mp3", FakeMusic(7, {{"INAM", "TITLE"}}, {"!failload"}));
    // ConvertItem is used instead of ConvertPath because it also tells of the failure. Both must
    // hold at once: the name was changed and the tags could not be read.
    conversion::ItemResult result = ConvertItem(app->Job(), Work("TITLE.mp3"));
    EXPECT_EQ(result.outcome, conversion::ItemOutcome::Changed);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(page.lines, (std::vector<std::string>{"", "[変換]" + Work("TITLE.mp3"),
                                                    "[◆エラー]タグ情報の読み出し mp3infp_Load() 失敗",
                                                    "\t名前：TITLE.mp3 -> title.mp3"}));
}

TEST_F(TagConversionTest, LineBreakInAValueIsKept) {
    MakeFile("song.mp3", FakeMusic(7, {{"ICMT", "TITLE\r\nline"}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Song()), (conversion::TagResult{conversion::TagSave::Saved, 1}));
    // The line break is kept in the tag, but the log holds it as %CR%%LF% so that the value stays
    // on one line.
    EXPECT_EQ(LogValue("No1-0-Data"), "TITLE%CR%%LF%line");
}

TEST_F(TagConversionTest, TagRecordsComeBeforeTheRenameRecord) {
    MakeFile("TITLE.ogg", FakeMusic(7, {{"INAM", "TITLE"}, {"IART", "ARTIST"}}));
    EXPECT_EQ(ConvertPath(app->Job(), Work("TITLE.ogg")), conversion::ItemOutcome::Changed);
    EXPECT_EQ(LogValue("No1-0-Type"), "INAM");
    EXPECT_EQ(LogValue("No1-1-Type"), "IART");
    EXPECT_EQ(LogValue("No1-2-Type"), "FILE");
    // Tags are saved before the rename, so the tag records and the rename record all carry the old
    // path.
    EXPECT_EQ(LogValue("No1-2-Path"), Work("TITLE.ogg"));
    EXPECT_EQ(LogValue("No1-1-Path"), Work("TITLE.ogg"));
}

TEST_F(TagConversionTest, FileFieldIsRecordedApartFromRenames) {
    MakeFile("song.vqf", FakeMusic(4, {{"FILE", "TITLE.vqf"}}));
    EXPECT_EQ(ConvertFileTags(app->Job(), Work("song.vqf")), (conversion::TagResult{conversion::TagSave::Saved, 1}));
    EXPECT_EQ(page.lines, (std::vector<std::string>{"\tタグ：(FILE)TITLE.vqf -> title.vqf"}));
    // A rename is recorded with the type "FILE", as the test above shows. The tag field of the
    // same name gets the prefix "TAG:" so that the two can be told apart.
    EXPECT_EQ(LogValue("No1-0-Type"), "TAG:FILE");
}

TEST_F(TagConversionTest, AbortAtTheRenameAfterTagsChanged) {
    // An after table that puts a slash into the name: the rename is refused.
    dir.WriteFile("ConvAfter.txt", "SLASH=/\n");
    dir.WriteFile("ConvFilename.txt", "x=x\n");
    app.reset();
    StartApp(FAKE_MP3INFP_PATH);
    app->restoreLog.BeginEntry();
    MakeFile("TITLESLASH.ogg", FakeMusic(7, {{"INAM", "TITLE"}}));
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    // TITLE becomes "title" and SLASH becomes "/", which gives "title/.ogg". The tags are already
    // saved by then, so the outcome must differ from a plain Aborted and the tag record must stay.
    EXPECT_EQ(ConvertPath(app->Job(), Work("TITLESLASH.ogg")), conversion::ItemOutcome::AbortedAfterChange);
    EXPECT_EQ(page.lines.back(), "[◆エラー]リネーム失敗 : title/.ogg");
    // Entry 1, begun by the first start, leads to no key: its number is used again.
    EXPECT_EQ(LogValue("No1-Count"), "1");
    EXPECT_EQ(LogValue("No1-0-Type"), "INAM");
}

TEST_F(TagConversionTest, RecordThatCannotBeWrittenStopsTheSave) {
    // The records come first: a file whose records cannot be written keeps its values.
    const std::string errorLine = messages::FillText(messages::texts::kLogWriteFailed, {dir.Path() + "/sorakin.log"});
    for (auto [answer, result] :
         {std::pair{messages::BoxAnswer::Abort, conversion::TagResult{conversion::TagSave::Aborted}},
          std::pair{messages::BoxAnswer::Ignore, conversion::TagResult{}}}) {
        SCOPED_TRACE(answer == messages::BoxAnswer::Abort ? "Abort" : "Ignore");
        page.lines.clear();
        MakeFile("song.mp3", FakeMusic(7, {{"INAM", "TITLE"}}));
        BreakLog();
        ui.QueueAnswer(answer);
        // The log is mended while the box is open, after the write has failed, so the log can be
        // read again for the check at the end.
        ui.onBox = [this](const std::string&) { MendLog(); };
        bool error = false;
        EXPECT_EQ(ConvertFileTags(app->Job(), Song(), &error), result);
        ui.onBox = nullptr;
        // Ignore gives the same result as a file with nothing to convert, so only the flag shows
        // the failure. Abort is already told by the result itself.
        EXPECT_EQ(error, answer == messages::BoxAnswer::Ignore);
        EXPECT_EQ(page.lines, (std::vector<std::string>{"\tタグ：(INAM)TITLE -> title", errorLine}));
        EXPECT_EQ(dir.ReadFile("work/song.mp3"), FakeMusic(7, {{"INAM", "TITLE"}}));
        EXPECT_EQ(LogValue("No1-Count"), "<missing>");
    }
}

TEST_F(TagConversionTest, RecordsOfAFileAreWrittenWholeOrNotAtAll) {
    // The log already holds a long entry; a file size limit would let the
    // first record of the song in and stop the second.
    ASSERT_TRUE(restore::LogKeyAccess(app->restoreLog).WriteText("data", "padding", std::string(3000, 'p')));
    const auto logSize = std::filesystem::file_size(dir / "sorakin.log");
    const std::string logBefore = LogText();
    // The artist has 7 + 300 = 307 characters, more than the 250 bytes that the limit below leaves
    // in the log, so its record cannot fit.
    const std::string longArtist = "ARTIST " + std::string(300, 'a');
    const std::string original = FakeMusic(7, {{"INAM", "TITLE"}, {"IART", longArtist}});
    MakeFile("song.mp3", original);

    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limit.rlim_cur = logSize + 250;
    setrlimit(RLIMIT_FSIZE, &limit);
    ui.QueueAnswer(messages::BoxAnswer::Abort);
    // The limit holds for every file the process writes, so it is lifted as soon as the box
    // appears.
    ui.onBox = [&](const std::string&) { setrlimit(RLIMIT_FSIZE, &previous); };
    conversion::TagResult result = ConvertFileTags(app->Job(), Song());
    // The callback refers to local variables of this test and must not outlive them.
    ui.onBox = nullptr;
    // Set once more in case no box was shown, so that the limit cannot reach the tests that
    // follow.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(result, conversion::TagResult{conversion::TagSave::Aborted});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(dir.ReadFile("work/song.mp3"), original);
    // The log must equal its earlier text as a whole: the first record, which did fit, is taken
    // out again and the long entry before it is intact.
    EXPECT_EQ(LogText(), logBefore);
}

} // namespace
} // namespace sorakin::test
