// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin-cli and the journals a dead job leaves in the start folder: convert,
// restore and log finish them under the lock; one that cannot be finished, or
// the lock held by another program, leaves the log and the journal as they are,
// with a line naming the journal and the reason and an exit status not 0.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "journal/RollbackJournal.h"
#include "journal/SaveJournal.h"
#include "platform/FileLock.h"
#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

std::string ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kLog = "[info]\nnIndex=1\n[data]\nNo1-Count=1\nNo1-Date=2024/01/02 03:04:05\n"
                         "No1-0-Path=/nowhere/a.txt\nNo1-0-Type=FILE\nNo1-0-Data=/nowhere/あ.txt\n";
// The log as a job that died in an update left it: the count half written.
std::string TornLog() {
    std::string torn = kLog;
    torn[kLog.find("Count=1") + 6] = 'x';
    return torn;
}

// The journal that rolls the torn log back to kLog.
void LeaveLogJournal(const std::string& log) {
    struct stat status;
    ASSERT_EQ(stat(log.c_str(), &status), 0);
    journal::JournalRecord record;
    record.device = status.st_dev;
    record.inode = status.st_ino;
    record.oldSize = record.newSize = kLog.size();
    const std::size_t at = kLog.find("Count=1") + 6;
    record.saved.push_back({at, "1"});
    record.written.push_back({at, 1, journal::HashBytes("2")});
    journal::RollbackJournal left(log + "-journal");
    ASSERT_TRUE(left.Write(record, false));
}

struct Refusal {
    const char* name;
    std::function<void(const CliFixture&, platform::FileLock&)> setUp;
    std::string journal; // kept
    std::string line;    // in standard error
};

struct Command {
    const char* name;
    std::vector<std::string> args;
};

class CliJournalRefusalTest : public ::testing::TestWithParam<std::tuple<Refusal, Command>> {};

const Refusal kRefusals[] = {
    {"LogJournalUnreadable",
     [](const CliFixture& fx, platform::FileLock&) { mkdir((fx.LogPath() + "-journal").c_str(), 0700); },
     "sorakin.log-journal", std::string("sorakin.log-journal cannot be finished: ") + std::strerror(EISDIR)},
    {"TagJournalUnreadable",
     [](const CliFixture& fx, platform::FileLock&) { mkdir((fx.StartFolder() + "/sorakin.tagsave").c_str(), 0700); },
     "sorakin.tagsave", std::string("sorakin.tagsave cannot be finished: ") + std::strerror(EINVAL)},
    {"LockFileCannotBeMade",
     [](const CliFixture& fx, platform::FileLock&) {
         LeaveLogJournal(fx.LogPath());
         mkdir((fx.StartFolder() + "/sorakin.lock").c_str(), 0700);
     },
     "sorakin.log-journal", "sorakin.lock"},
    {"AnotherProgramHoldsTheLock",
     [](const CliFixture& fx, platform::FileLock& lock) {
         LeaveLogJournal(fx.LogPath());
         ASSERT_EQ(lock.TryLock(fx.StartFolder() + "/sorakin.lock"), platform::LockResult::Locked);
     },
     "sorakin.log-journal", "Sorakin"},
};

const Command kCommands[] = {
    {"Convert", {"convert", "--yes", "song.txt"}},
    {"Restore", {"restore", "--yes"}},
    {"Log", {"log"}},
};

TEST_P(CliJournalRefusalTest, NothingWrittenAndNotZero) {
    const auto& [refusal, command] = GetParam();
    CliFixture fx;
    fx.WriteStartFile("sorakin.log", TornLog());
    const std::string song = fx.MakeFile("曲.txt", "bytes");
    platform::FileLock otherProgram;
    refusal.setUp(fx, otherProgram);
    std::vector<std::string> args = command.args;
    if (args.back() == "song.txt") {
        args.back() = song;
    }
    const CliRun run = fx.Run(args);
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find(refusal.line), std::string::npos) << run.err;
    EXPECT_EQ(ReadPath(fx.LogPath()), TornLog());
    struct stat status;
    EXPECT_EQ(lstat((fx.StartFolder() + "/" + refusal.journal).c_str(), &status), 0) << "the journal went";
    EXPECT_EQ(lstat(song.c_str(), &status), 0) << "the item was renamed";
}

INSTANTIATE_TEST_SUITE_P(Cases, CliJournalRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kRefusals), ::testing::ValuesIn(kCommands)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + std::get<1>(param.param).name;
                         });

// Without the lock file nothing keeps another program off the log: no job runs,
// even with no journal waiting.
TEST(CliJournalTest, NoJobWhereTheLockFileCannotBeMade) {
    CliFixture fx;
    const std::string song = fx.MakeFile("曲.txt", "bytes");
    std::filesystem::create_directories(fx.StartFolder() + "/sorakin.lock");
    const CliRun run = fx.Run({"convert", "--yes", song});
    EXPECT_NE(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(
        run.err.find("cannot take the lock file " + fx.StartFolder() + "/sorakin.lock (" + std::strerror(EISDIR) + ")"),
        std::string::npos)
        << run.err;
    struct stat status;
    EXPECT_EQ(lstat(song.c_str(), &status), 0) << "the item was renamed";
    EXPECT_NE(lstat(fx.LogPath().c_str(), &status), 0) << "a log was written";
}

// log after a job was killed: the log's journal and the tag save journal are
// finished first, so the log shows what a restore finds, and the music file
// whose save was cut short has its old bytes back.
TEST(CliJournalTest, LogFinishesBothJournals) {
    CliFixture fx;
    fx.WriteStartFile("sorakin.log", TornLog());
    LeaveLogJournal(fx.LogPath());
    const std::string song = fx.MakeFile("song.mp3", std::string(10000, 'o'));
    {
        journal::SaveJournal save(fx.StartFolder() + "/sorakin.tagsave");
        ASSERT_TRUE(save.Begin(song, false));
        fx.MakeFile("song.mp3", "half");
    } // neither committed nor rolled back: as a killed save leaves it

    const CliRun run = fx.Run({"log"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("damaged"), std::string::npos) << run.out;
    EXPECT_EQ(ReadPath(fx.LogPath()), kLog);
    EXPECT_EQ(ReadPath(song), std::string(10000, 'o'));
    struct stat status;
    EXPECT_NE(lstat((fx.LogPath() + "-journal").c_str(), &status), 0);
    EXPECT_NE(lstat((fx.StartFolder() + "/sorakin.tagsave").c_str(), &status), 0);
}

} // namespace
} // namespace sorakin::test
