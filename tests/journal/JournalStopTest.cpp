// SPDX-License-Identifier: GPL-2.0-or-later
// A journal that cannot be finished stops every update of the file it protects:
// unreadable, not removable, written by an update that did not end, or left by
// an update whose rollback failed. The file is not written, the journal stays,
// and the stop names the journal and the reason; a later Recover lifts it.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "journal/JournaledIniFile.h"
#include "journal/RollbackJournal.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

using journal::JournaledIniFile;
using journal::RollbackJournal;
using KeyWrite = JournaledIniFile::KeyWrite;

const KeyWrite kNewRecord{"data", "No1-0-Path", std::string_view("/music/新.mp3")};

std::string LogText() {
    std::string text = "[info]\nnIndex=1\n[data]\n";
    for (int i = 0; i < 200; ++i) {
        text += "No1-" + std::to_string(i) + "-Path=/music/曲" + std::to_string(i) + ".mp3\n";
    }
    return text + "No1-Count=200\n";
}

class JournalStopTest : public ::testing::Test {
protected:
    void SetUp() override { dir.WriteFile("sorakin.log", LogText()); }
    void TearDown() override { chmod(dir.Path().c_str(), 0700); }

    std::string Log() const { return dir / "sorakin.log"; }
    std::string Journal() const { return dir / "sorakin.log-journal"; }

    // The update is refused, nothing is written, the journal stays and the stop
    // names it with the reason.
    void ExpectStopped(JournaledIniFile& file, const std::string& reason) const {
        EXPECT_FALSE(file.Update(std::span<const KeyWrite>(&kNewRecord, 1)));
        ASSERT_TRUE(file.Stop().has_value());
        EXPECT_EQ(file.Stop()->journal, Journal());
        EXPECT_EQ(file.Stop()->reason, reason);
        EXPECT_EQ(file.Stop()->Text(), Journal() + ": " + reason);
        EXPECT_FALSE(file.Sync());
        EXPECT_FALSE(file.Delete());
        EXPECT_EQ(dir.ReadFile("sorakin.log"), LogText());
        EXPECT_TRUE(dir.Exists("sorakin.log-journal"));
    }

    TempDir dir;
};

// An update's journal as a process that died after writing it leaves it: the
// update changes the last record.
void LeaveJournal(const std::string& log, const std::string& journal) {
    struct stat status;
    ASSERT_EQ(stat(log.c_str(), &status), 0);
    journal::JournalRecord record;
    record.device = status.st_dev;
    record.inode = status.st_ino;
    record.oldSize = record.newSize = static_cast<std::size_t>(status.st_size);
    record.saved.push_back({record.oldSize - 4, "200\n"});
    record.written.push_back({record.oldSize - 4, 4, journal::HashBytes("201\n")});
    RollbackJournal left(journal);
    ASSERT_TRUE(left.Write(record, false));
}

struct StopCase {
    const char* name;
    bool asUserOnly; // file permissions do not hold for root
    // Makes the journal; false: Recover is not called before the update.
    std::function<void(const JournalStopTest&, const TempDir&)> setUp;
    bool recover;
    std::string reason;
};

class JournalStopCaseTest : public JournalStopTest, public ::testing::WithParamInterface<StopCase> {};

const StopCase kStopCases[] = {
    {"JournalIsAFolder", false,
     [](const JournalStopTest&, const TempDir& d) { mkdir((d / "sorakin.log-journal").c_str(), 0700); }, true,
     std::strerror(EISDIR)},
    {"JournalIsUnreadable", true,
     [](const JournalStopTest&, const TempDir& d) {
         d.WriteFile("sorakin.log-journal", "SORAKIN-ROLLBACK-2\n");
         chmod((d / "sorakin.log-journal").c_str(), 0);
     },
     true, std::strerror(EACCES)},
    {"TornJournalIsNotRemovable", true,
     [](const JournalStopTest&, const TempDir& d) {
         d.WriteFile("sorakin.log-journal", "SORAKIN-ROLL");
         chmod(d.Path().c_str(), 0500);
     },
     true, std::strerror(EACCES)},
    {"RolledBackJournalIsNotRemovable", true,
     [](const JournalStopTest&, const TempDir& d) {
         LeaveJournal(d / "sorakin.log", d / "sorakin.log-journal");
         chmod(d.Path().c_str(), 0500);
     },
     true, std::strerror(EACCES)},
    {"JournalNotRecoveredYet", false,
     [](const JournalStopTest&, const TempDir& d) { LeaveJournal(d / "sorakin.log", d / "sorakin.log-journal"); },
     false, "left by an update that did not end, and not finished yet"},
};

TEST_P(JournalStopCaseTest, StopsEveryUpdateAndKeepsTheJournal) {
    const StopCase& c = GetParam();
    if (c.asUserOnly && geteuid() == 0) {
        GTEST_SKIP() << "root reads and removes any file; platform.PermissionTestsAsUser runs this as a user";
    }
    c.setUp(*this, dir);
    JournaledIniFile file(Log());
    if (c.recover) {
        EXPECT_EQ(file.Recover(), RollbackJournal::Recovery::Failed);
    }
    ExpectStopped(file, c.reason);
    // Still stopped after a second look, and nothing was written meanwhile.
    ExpectStopped(file, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalStopCaseTest, ::testing::ValuesIn(kStopCases),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return param.param.name; });

// A limit on file size that makes the update's write fail, and its rollback,
// which writes the same range, fail too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    sighandler_t m_oldHandler;
};

TEST_F(JournalStopTest, FailedRollbackStopsUntilRecoverPutsTheOldBytesBack) {
    JournaledIniFile file(Log());
    file.Refresh();
    // The last record grows: the update writes from near the end of the file,
    // beyond the limit, and so does the rollback. The journal stays below it.
    const KeyWrite longer{"data", "No1-199-Path", std::string_view("/music/曲199のとても長い新しい名前.mp3")};
    {
        const FileSizeLimit limit(LogText().size() / 2);
        EXPECT_FALSE(file.Update(std::span<const KeyWrite>(&longer, 1)));
    }
    ExpectStopped(file, std::strerror(EFBIG));

    EXPECT_EQ(file.Recover(), RollbackJournal::Recovery::RolledBack);
    EXPECT_FALSE(file.Stop().has_value());
    EXPECT_FALSE(dir.Exists("sorakin.log-journal"));
    EXPECT_EQ(dir.ReadFile("sorakin.log"), LogText());
    EXPECT_TRUE(file.Update(std::span<const KeyWrite>(&longer, 1)));
    EXPECT_TRUE(file.Sync());
    EXPECT_NE(dir.ReadFile("sorakin.log").find("曲199のとても長い"), std::string::npos);
}

} // namespace
} // namespace sorakin::test
