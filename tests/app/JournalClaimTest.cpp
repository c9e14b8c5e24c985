// SPDX-License-Identifier: GPL-2.0-or-later
// A job is claimed only once the journals a dead job left are finished, and
// only under the lock file: a journal that cannot be finished, or one that
// waits while the lock cannot be had, refuses the claim with a message naming
// the journal and the reason; another program holding the lock keeps recovery
// from running at all. The log and the journal are left as they were.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "journal/RollbackJournal.h"
#include "platform/FileLock.h"
#include "support/AppFixture.h"

namespace sorakin::test {
namespace {

const std::string kLog = "[info]\nnIndex=1\n[data]\nNo1-Count=1\nNo1-0-Path=/music/a.mp3\nNo1-0-Type=FILE\n";

// The journal of an update that died half way: the log must be rolled back to
// kLog, and only under the lock.
void LeaveLogJournal(const TempDir& dir) {
    struct stat status;
    ASSERT_EQ(stat((dir / "sorakin.log").c_str(), &status), 0);
    journal::JournalRecord record;
    record.device = status.st_dev;
    record.inode = status.st_ino;
    record.oldSize = record.newSize = kLog.size();
    const std::size_t at = kLog.find("a.mp3");
    record.saved.push_back({at, "a"});
    record.written.push_back({at, 1, journal::HashBytes("c")});
    journal::RollbackJournal left(dir / "sorakin.log-journal");
    ASSERT_TRUE(left.Write(record, false));
}

struct ClaimCase {
    const char* name;
    std::function<void(const TempDir&, platform::FileLock&)> setUp;
    jobs::JobClaim claim;
    std::string journal; // kept, and named by the message
    std::string reason;  // in the message; empty: no message
};

class JournalClaimTest : public AppTest, public ::testing::WithParamInterface<ClaimCase> {};

const ClaimCase kCases[] = {
    {"LogJournalUnreadable",
     [](const TempDir& d, platform::FileLock&) { mkdir((d / "sorakin.log-journal").c_str(), 0700); },
     jobs::JobClaim::Stopped, "sorakin.log-journal", std::strerror(EISDIR)},
    {"TagJournalUnreadable",
     [](const TempDir& d, platform::FileLock&) { mkdir((d / "sorakin.tagsave").c_str(), 0700); },
     jobs::JobClaim::Stopped, "sorakin.tagsave", std::strerror(EINVAL)},
    {"LockFileCannotBeHad",
     [](const TempDir& d, platform::FileLock&) {
         LeaveLogJournal(d);
         mkdir((d / "sorakin.lock").c_str(), 0700);
     },
     jobs::JobClaim::NoLockFile, "sorakin.log-journal", std::strerror(EISDIR)},
    {"AnotherProgramHoldsTheLock",
     [](const TempDir& d, platform::FileLock& lock) {
         LeaveLogJournal(d);
         ASSERT_EQ(lock.TryLock(d / "sorakin.lock"), platform::LockResult::Locked);
     },
     jobs::JobClaim::OtherProgram, "sorakin.log-journal", ""},
};

TEST_P(JournalClaimTest, NoJobAndNothingWritten) {
    const ClaimCase& c = GetParam();
    dir.WriteFile("sorakin.log", kLog);
    platform::FileLock otherProgram;
    c.setUp(dir, otherProgram);

    app::CApplication& started = StartApp();
    EXPECT_EQ(started.ClaimJob(), c.claim);
    EXPECT_FALSE(started.IsJobClaimed());
    EXPECT_EQ(LogText(), kLog);
    EXPECT_TRUE(dir.Exists(c.journal));
    if (!c.reason.empty()) {
        // Without the lock file the message names it; else the journal that stops the job.
        const bool noLock = c.claim == jobs::JobClaim::NoLockFile;
        const std::string message = noLock ? started.LockProblem() : started.StopMessage();
        EXPECT_NE(message.find(dir / (noLock ? "sorakin.lock" : c.journal)), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        // The claim let go of the lock: another program may try.
        platform::FileLock next;
        EXPECT_NE(next.TryLock(dir / "sorakin.lock"), platform::LockResult::HeldElsewhere);
    }
    // Refused again at the next try, the same way.
    EXPECT_EQ(started.ClaimJob(), c.claim);
    EXPECT_EQ(LogText(), kLog);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalClaimTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClaimCase>& param) { return param.param.name; });

// Once the way is clear, the claim finishes the journal and the job may run.
TEST_F(AppTest, ClaimFinishesTheJournalOnceTheLockIsFree) {
    std::string torn = kLog;
    torn[kLog.find("a.mp3")] = 'b';
    dir.WriteFile("sorakin.log", torn);
    LeaveLogJournal(dir);
    platform::FileLock otherProgram;
    ASSERT_EQ(otherProgram.TryLock(dir / "sorakin.lock"), platform::LockResult::Locked);
    app::CApplication& started = StartApp();
    EXPECT_EQ(started.ClaimJob(), jobs::JobClaim::OtherProgram);
    EXPECT_EQ(LogText(), torn);

    otherProgram.Unlock();
    EXPECT_EQ(started.ClaimJob(), jobs::JobClaim::Claimed);
    EXPECT_EQ(LogText(), kLog);
    EXPECT_FALSE(dir.Exists("sorakin.log-journal"));
    EXPECT_EQ(started.StopMessage(), "");
    started.ReleaseJob();
}

} // namespace
} // namespace sorakin::test
