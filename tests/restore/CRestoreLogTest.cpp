// SPDX-License-Identifier: GPL-2.0-or-later
// The restore log on its own: entry stack, record keys, date, escapes, summary.

#include "restore/CRestoreLog.h"
#include "jobs/RestoreJob.h"

#include "support/AppFixture.h"
#include "support/LogKeyAccess.h"

#include <optional>
#include <tuple>

namespace sorakin::test {
namespace {

// These tests drive the restore log against a real sorakin.log in a temporary folder and check it
// both through its own methods and through the keys found on disk. Log() creates the object on
// first use and hands back the same one until Restart() drops it, after which the next call has to
// start from the file. A test begins an entry, records changes under it, and then restarts, pops,
// deletes or damages the log. The dates come from the fixture's clock, which a test may change at
// any time.
class RestoreLogTest : public ::testing::Test {
protected:
    // Creation waits for the first call, so a test can first put a file, or a folder in its place,
    // where the log will be.
    restore::CRestoreLog& Log() {
        if (!m_log) {
            m_log = std::make_unique<restore::CRestoreLog>(dir.Path());
            // The function reads the member at each call, so a test that changes the clock affects
            // the existing log object too.
            restore::LogKeyAccess(*m_log).SetClock([this] { return clock; });
        }
        return *m_log;
    }
    // The file is parsed afresh on each call, so this shows what has reached the disk and not what
    // the log object holds. A missing file gives an empty list.
    std::vector<IniKey> Keys() const {
        return dir.Exists("sorakin.log") ? ParseIni(dir.ReadFile("sorakin.log")) : std::vector<IniKey>{};
    }
    // A fresh object, as at the next start of the program.
    void Restart() { m_log.reset(); }

    TempDir dir;
    platform::LocalTime clock{2025, 1, 2, 3, 4, 5};

private:
    // Declared last and so destroyed first, while the folder and the clock it uses still exist.
    std::unique_ptr<restore::CRestoreLog> m_log;
};

TEST_F(RestoreLogTest, NoFileMeansNoEntryAndAnUnchangedJobLeavesOnlyTheIndex) {
    EXPECT_EQ(Log().Index(), 0);
    EXPECT_FALSE(Log().HasEntry());
    EXPECT_FALSE(dir.Exists("sorakin.log"));
    EXPECT_EQ(Log().Path(), dir.Path() + "/sorakin.log");

    Log().BeginEntry();
    // The number is written as soon as the entry begins, before there is any record.
    EXPECT_EQ(Keys(), (std::vector<IniKey>{{"info", "nIndex", "1"}}));
    Log().PopEntry();
    // Popping lowers the number to 0 but leaves the file and its key in place.
    EXPECT_EQ(Keys(), (std::vector<IniKey>{{"info", "nIndex", "0"}}));
    EXPECT_FALSE(Log().HasEntry());
}

// The clock stands at 5, 15 and 25 seconds for the three records, yet the date keeps the 5.
// Records are numbered from 0 within the entry, so a count of 3 goes with the numbers 0 to 2.
TEST_F(RestoreLogTest, ThreeRecordsOfOneEntryCarryTheDateOfTheFirst) {
    Log().BeginEntry();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Log().RecordChange("/w/old" + std::to_string(i), "FILE", "new" + std::to_string(i)));
        clock.second += 10; // later records must not move the date
    }
    // The date and the count follow the records, so that they and a new
    // record are one write.
    EXPECT_EQ(Keys(), (std::vector<IniKey>{{"info", "nIndex", "1"},
                                           {"data", "No1-0-Path", "/w/old0"},
                                           {"data", "No1-0-Type", "FILE"},
                                           {"data", "No1-0-Data", "new0"},
                                           {"data", "No1-1-Path", "/w/old1"},
                                           {"data", "No1-1-Type", "FILE"},
                                           {"data", "No1-1-Data", "new1"},
                                           {"data", "No1-2-Path", "/w/old2"},
                                           {"data", "No1-2-Type", "FILE"},
                                           {"data", "No1-2-Data", "new2"},
                                           {"data", "No1-Date", "2025年1月2日3時4分5秒"},
                                           {"data", "No1-Count", "3"}}));
    EXPECT_TRUE(Log().HasEntry());
}

TEST_F(RestoreLogTest, EntriesStackAcrossStartsAndAFreedNumberIsUsedAgain) {
    Log().BeginEntry();
    Log().RecordChange("/w/a", "FILE", "x");
    Restart();
    // The new object takes the 1 from the file, so the next entry becomes 2 instead of starting
    // again at 1.
    EXPECT_EQ(Log().Index(), 1);
    Log().BeginEntry();
    clock.year = 2026;
    Log().RecordChange("/w/b", "FILE", "y");
    EXPECT_EQ(Log().Index(), 2);

    // What a restore of entry 2 leaves: its keys gone, the index lowered.
    for (const auto& key :
         {restore::CRestoreLog::CountKey(2), restore::CRestoreLog::DateKey(2), restore::CRestoreLog::PathKey(2, 0),
          restore::CRestoreLog::TypeKey(2, 0), restore::CRestoreLog::DataKey(2, 0)}) {
        // The keys go before the number is lowered. A key left above the number would still count
        // as an entry for NewestEntry().
        restore::LogKeyAccess(Log()).RemoveKey("data", key);
    }
    Log().PopEntry();
    Log().BeginEntry();
    Log().RecordChange("/w/c", "FILE", "z");
    // Popping took the number from 2 to 1, so the new entry is 2 again and must show its own path,
    // with entry 1 untouched.
    EXPECT_EQ(Log().Index(), 2);
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No2-0-Path", "Error"), "/w/c");
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No2-Date", "Error"), "2026年1月2日3時4分5秒");
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No1-0-Path", "Error"), "/w/a");
}

TEST_F(RestoreLogTest, AnotherProcessesEntryIsNotOverwritten) {
    Log().BeginEntry();
    Log().RecordChange("/w/a", "FILE", "x");
    // The job ends (another program may claim the log only then), and the
    // command line adds entry 2 while this object still holds 1.
    ASSERT_TRUE(Log().Sync());
    // A second object on the same folder plays the other process. It is not given the fixture's
    // clock, so no date is checked in this test.
    restore::CRestoreLog other(dir.Path());
    other.BeginEntry();
    other.RecordChange("/w/b", "FILE", "y");

    // This object last knew the number 1 while the file says 2. Counting on from its own number
    // would give 2 again and overwrite "/w/b"; the number has to come from the file, which gives
    // 3.
    Log().BeginEntry();
    Log().RecordChange("/w/c", "FILE", "z");
    EXPECT_EQ(Log().Index(), 3);
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No2-0-Path", "Error"), "/w/b");
}

TEST_F(RestoreLogTest, AnEntryAboveTheNumberIsFoundAfterEveryKindOfChange) {
    // The log remembers that no key names an entry above its number; each way
    // the keys can change under it must make it look again.
    Log().BeginEntry();
    ASSERT_TRUE(Log().RecordChange("/w/a", "FILE", "x"));
    ASSERT_TRUE(Log().Sync());
    // This lookup lets the log establish that nothing lies above entry 1. Without it the next
    // change would not test whether that memory is dropped.
    ASSERT_EQ(Log().NewestEntry().number, 1);
    // Written past the log's own updates (the number stays 1).
    ASSERT_TRUE(restore::LogKeyAccess(Log()).WriteText("data", "No2-0-Path", "/w/b"));
    // The key found wins over the stored number, and damagedIndex keeps the stored number as text,
    // here "1".
    restore::CRestoreLog::Entry entry = Log().NewestEntry();
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.damagedIndex, std::optional<std::string>("1"));
    // Another program's edit of the file on disk.
    ASSERT_TRUE(restore::LogKeyAccess(Log()).RemoveKey("data", "No2-0-Path"));
    // Looking again after the removal sets up the remembered state once more for the edit on disk.
    ASSERT_EQ(Log().NewestEntry().number, 1);
    // The added line has no section header and belongs to [data], the section the file ends with.
    // Entry 3 must be found although no entry 2 exists, so a gap does not end the search.
    dir.WriteFile("sorakin.log", dir.ReadFile("sorakin.log") + "No3-0-Path=/w/c\n");
    entry = Log().NewestEntry();
    EXPECT_EQ(entry.number, 3);
    EXPECT_EQ(entry.damagedIndex, std::optional<std::string>("1"));
}

// A percent sign is escaped only where it begins something that looks like an escape. In "%%LF%%"
// the first sign stays, the second begins "%LF%" and becomes "%PC%", giving "%%PC%LF%%". Reading
// needs one pass from left to right: replacing the escapes one after another would find "%LF%"
// inside "%PC%LF%" and turn plain text into a line break.
TEST_F(RestoreLogTest, DataReadsBackExactly) {
    struct Case {
        std::string data;
        std::string stored; // the escaped form
    };
    const std::vector<Case> cases = {
        {"line1\r\nline2", "line1%CR%%LF%line2"},
        {"a\nb\rc", "a%LF%b%CR%c"},
        {"100% sure", "100% sure"},
        {"%", "%"},
        {"text %LF% in it", "text %PC%LF% in it"},
        {"%CR%", "%PC%CR%"},
        {"%PC%", "%PC%PC%"},
        {"%%LF%%", "%%PC%LF%%"},
        {"\n%CR%", "%LF%%PC%CR%"},
        {"  blanks at both ends  ", "  blanks at both ends  "},
        {"\"quoted\"", "\"quoted\""},
        {std::string(5000, 'x') + "end", std::string(5000, 'x') + "end"},
        {"", ""},
    };
    Log().BeginEntry();
    for (const Case& c : cases) {
        ASSERT_TRUE(Log().RecordChange("/w/f", "ICMT_v2", c.data));
    }
    // The values are read by a fresh object, so blanks, quotes and the long text must survive the
    // file itself and not just memory.
    Restart();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case was recorded in order under entry 1, so its position in the list is also its
        // record number.
        int n = static_cast<int>(i);
        std::string text = restore::LogKeyAccess(Log()).ReadText("data", restore::CRestoreLog::DataKey(1, n), "Error");
        EXPECT_EQ(restore::CRestoreLog::UnescapeData(text), cases[i].data) << i;
        EXPECT_EQ(restore::CRestoreLog::EscapeData(cases[i].data), cases[i].stored) << i;
    }
    std::string file = dir.ReadFile("sorakin.log");
    // Both line breaks are escaped, so the value stays on a single line of the file.
    EXPECT_NE(file.find("No1-0-Data=line1%CR%%LF%line2\n"), std::string::npos);
}

TEST_F(RestoreLogTest, ValuesOfEarlierLogsReadAsBefore) {
    // Written before "%PC%" existed: the line-break escapes mean what they meant.
    EXPECT_EQ(restore::CRestoreLog::UnescapeData("a%CR%%LF%b"), "a\r\nb");
    // The sign in "%off" begins no escape and stays, while "%LF%" is decoded.
    EXPECT_EQ(restore::CRestoreLog::UnescapeData("50%off%LF%"), "50%off\n");
    // An escape without its closing sign is plain text.
    EXPECT_EQ(restore::CRestoreLog::UnescapeData("%CR"), "%CR");
}

TEST_F(RestoreLogTest, SummaryOfTheNewestEntry) {
    std::string summary;
    // The start value of -1 shows that the function really stores the 0 for a log without entries.
    int number = -1;
    summary = jobs::RestoreSummary(Log(), &number);
    EXPECT_EQ(number, 0);
    // What the log does not hold is shown as damaged, never as a text that could be a name.
    EXPECT_EQ(summary, "damaged\n\nパス：damaged\n\n");

    Log().BeginEntry();
    Log().RecordChange("/w/first", "FILE", "x");
    summary = jobs::RestoreSummary(Log(), &number);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(summary, "2025年1月2日3時4分5秒\n\nパス：/w/first\n\n");

    Log().BeginEntry();
    // With five records the summary shows only the path of record 0, and its last line gives the
    // count of all five, the one shown included. An entry with one record has no such line.
    for (int i = 0; i < 5; ++i) {
        Log().RecordChange("/w/second" + std::to_string(i), "INAM_v2", "old");
    }
    summary = jobs::RestoreSummary(Log(), &number);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(summary, "2025年1月2日3時4分5秒\n\nパス：/w/second0\n\n   ...以降5箇所の変更");
}

// A date is accepted only in the exact form FormatDate writes, so "01月" is refused although it
// names a real month. A second of 60 is accepted as a leap second and 61 is not.
TEST(RestoreLogDateTest, DatesReadBackExactlyAsTheLogWritesThem) {
    const platform::LocalTime written{2026, 12, 17, 13, 42, 49};
    EXPECT_EQ(restore::CRestoreLog::FormatDate(written), "2026年12月17日13時42分49秒");
    struct Case {
        const char* text;
        std::optional<platform::LocalTime> date;
    };
    const Case cases[] = {
        {"2026年12月17日13時42分49秒", written},
        {"2025年1月2日3時4分5秒", platform::LocalTime{2025, 1, 2, 3, 4, 5}},
        {"1999年12月31日23時59分60秒", platform::LocalTime{1999, 12, 31, 23, 59, 60}},
        // what the log did not write: another form, blanks, zeros, text after it, a part missing
        {"damaged", std::nullopt},
        {"", std::nullopt},
        {"2026/12/17 13:42:49", std::nullopt},
        {" 2026年12月17日13時42分49秒", std::nullopt},
        {"2026年 12月17日13時42分49秒", std::nullopt},
        {"2026年01月17日13時42分49秒", std::nullopt},
        {"2026年12月17日13時42分49秒x", std::nullopt},
        {"2026年12月17日13時42分", std::nullopt},
        {"2026年+12月17日13時42分49秒", std::nullopt},
        // numbers no clock gives
        {"2026年13月17日13時42分49秒", std::nullopt},
        {"2026年0月17日13時42分49秒", std::nullopt},
        {"2026年12月32日13時42分49秒", std::nullopt},
        {"2026年12月17日24時42分49秒", std::nullopt},
        {"2026年12月17日13時60分49秒", std::nullopt},
        {"2026年12月17日13時42分61秒", std::nullopt},
        {"2026年12月17日-1時42分49秒", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<platform::LocalTime> parsed = restore::CRestoreLog::ParseDate(c.text);
        // Stopping here on a mismatch matters, because the comparison below reads c.date whenever
        // parsed holds a value.
        ASSERT_EQ(parsed.has_value(), c.date.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(std::tie(parsed->year, parsed->month, parsed->day, parsed->hour, parsed->minute, parsed->second),
                      std::tie(c.date->year, c.date->month, c.date->day, c.date->hour, c.date->minute, c.date->second))
                << c.text;
        }
    }
}

TEST_F(RestoreLogTest, DeleteLog) {
    EXPECT_FALSE(Log().DeleteLog()); // no file
    Log().BeginEntry();
    Log().RecordChange("/w/a", "FILE", "x");
    Log().BeginEntry();
    Log().RecordChange("/w/b", "FILE", "y");
    // One call removes both entries and sets the number in memory back to 0, so the next entry is
    // 1.
    EXPECT_TRUE(Log().DeleteLog());
    EXPECT_FALSE(dir.Exists("sorakin.log"));
    EXPECT_EQ(Log().Index(), 0);
    EXPECT_FALSE(Log().HasEntry());
    Log().BeginEntry();
    Log().RecordChange("/w/c", "FILE", "z");
    EXPECT_EQ(Keys().front(), (IniKey{"info", "nIndex", "1"}));
    // "Error" is the default for a missing key. Getting it shows that nothing of the old entry 2
    // came back from memory with the new write.
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No2-0-Path", "Error"), "Error");
}

TEST_F(RestoreLogTest, DeleteLogThatFailsKeepsTheIndex) {
    Log().BeginEntry();
    Log().RecordChange("/w/a", "FILE", "x");
    std::filesystem::remove(dir / "sorakin.log");
    std::filesystem::create_directory(dir / "sorakin.log");
    // A folder with something in it cannot be removed by a plain remove, whereas an empty one
    // could be, and the deletion would then succeed.
    std::filesystem::create_directory(dir / "sorakin.log/keep");
    EXPECT_FALSE(Log().DeleteLog());
    // The number must not fall to 0 while the log could not be deleted.
    EXPECT_EQ(Log().Index(), 1);
}

TEST_F(RestoreLogTest, RecordThatCannotBeWrittenIsReportedAndWrittenAgainLater) {
    Log().BeginEntry();
    ASSERT_TRUE(Log().RecordChange("/w/a", "FILE", "x"));
    std::string before = dir.ReadFile("sorakin.log");
    std::filesystem::remove(dir / "sorakin.log");
    // A folder under the log's name makes the write fail. ForgetProfile follows each swap on disk
    // before the log is used again.
    std::filesystem::create_directory(dir / "sorakin.log");
    ini::ForgetProfile(dir / "sorakin.log");
    EXPECT_FALSE(Log().RecordChange("/w/b", "FILE", "y"));

    std::filesystem::remove(dir / "sorakin.log");
    dir.WriteFile("sorakin.log", before);
    ini::ForgetProfile(dir / "sorakin.log");
    ASSERT_TRUE(Log().RecordChange("/w/b", "FILE", "y"));
    // The failed attempt used up no record number: the retry is record 1 and the count is 2, not
    // 3.
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadInt("data", "No1-Count", 0), 2);
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No1-1-Path", "Error"), "/w/b");
}

TEST_F(RestoreLogTest, EntryNumberThatCouldNotBeWrittenIsWrittenWithTheFirstRecord) {
    // The folder is in the way before the log object exists, so already the number of the new
    // entry cannot be written.
    std::filesystem::create_directory(dir / "sorakin.log");
    Log().BeginEntry();
    EXPECT_FALSE(Log().RecordChange("/w/a", "FILE", "x"));
    std::filesystem::remove(dir / "sorakin.log");
    ini::ForgetProfile(dir / "sorakin.log");
    ASSERT_TRUE(Log().RecordChange("/w/a", "FILE", "x"));
    // The record that succeeds must bring the number along, since BeginEntry() is not called a
    // second time.
    EXPECT_EQ(Keys().front(), (IniKey{"info", "nIndex", "1"}));
    EXPECT_TRUE(Log().HasEntry());
}

TEST_F(RestoreLogTest, LogDeletedDuringAJobStillLeadsToTheLaterRecords) {
    Log().BeginEntry();
    ASSERT_TRUE(Log().RecordChange("/w/a", "FILE", "x"));
    // The user deletes the log (or the other program's "delete log") while the job runs.
    std::filesystem::remove(dir / "sorakin.log");
    // The job goes on with the entry and record numbers it holds, so this is record 1 of entry 1
    // even in a new file, and the number is written with it.
    ASSERT_TRUE(Log().RecordChange("/w/b", "FILE", "y"));
    EXPECT_EQ(Keys().front(), (IniKey{"info", "nIndex", "1"}));
    EXPECT_TRUE(Log().HasEntry());
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No1-1-Path", "Error"), "/w/b");
}

TEST_F(RestoreLogTest, NegativeEntryNumberMeansNoEntry) {
    // A log edited by hand: a job must not write its records under entry 0,
    // which no restore would reach.
    dir.WriteFile("sorakin.log", "[info]\nnIndex=-1\n");
    EXPECT_FALSE(Log().HasEntry());
    // A stored -1 is treated as 0, so the entry becomes 1; simply adding one would give 0.
    Log().BeginEntry();
    ASSERT_TRUE(Log().RecordChange("/w/a", "FILE", "x"));
    EXPECT_EQ(Log().Index(), 1);
    EXPECT_TRUE(Log().HasEntry());
    EXPECT_EQ(restore::LogKeyAccess(Log()).ReadText("data", "No1-0-Path", "Error"), "/w/a");
}

// A bare "FILE" marks a rename, so only a tag field of that name gets the "TAG:" prefix.
// FieldOfTagType takes the prefix off again and passes other text through, even the "Error" of a
// missing key.
TEST_F(RestoreLogTest, TagTypesStayApartFromRenames) {
    EXPECT_EQ(restore::CRestoreLog::TagType("INAM_v2"), "INAM_v2");
    EXPECT_EQ(restore::CRestoreLog::TagType("FILE"), "TAG:FILE");
    EXPECT_TRUE(restore::CRestoreLog::IsRenameType("FILE"));
    EXPECT_FALSE(restore::CRestoreLog::IsRenameType("TAG:FILE"));
    EXPECT_EQ(restore::CRestoreLog::FieldOfTagType("TAG:FILE"), "FILE");
    EXPECT_EQ(restore::CRestoreLog::FieldOfTagType("ICMT"), "ICMT");
    EXPECT_EQ(restore::CRestoreLog::FieldOfTagType("Error"), "Error");
}

} // namespace
} // namespace sorakin::test
