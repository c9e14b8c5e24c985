// SPDX-License-Identifier: GPL-2.0-or-later
// All-or-nothing rewrites of music files: the journal's old bytes go back into
// the very same file after a failed rewrite or a crash, and never into another.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "journal/SaveJournal.h"
#include "platform/Checksum.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;
using journal::SaveJournal;
using Recovery = SaveJournal::Recovery;

// Not a multiple of 4096, so the last block of the song is a partial one. It must stay above 7000,
// which the shrunk rewrite subtracts from it.
constexpr std::size_t kOldSize = 300000;
// The nanoseconds are not zero, so a rollback that put back whole seconds alone would fail
// ExpectOldFile.
constexpr timespec kOldTime = {1000000000, 123456789};
const char* const kJournalName = "sorakin.tagsave";

// A linear congruential generator: the same size and seed give the same bytes, so a test can
// compute the expected content again instead of storing it. Seed 1 starts with 1 * 1103515245 +
// 12345 = 1103527590, whose top byte is 65; seed 7 starts with 204.
std::string MakeBytes(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        // The product wraps modulo 2^32, which is well defined for unsigned values. The low bits
        // of such a sequence repeat after short periods, so the byte is taken from the top.
        seed = seed * 1103515245U + 12345U;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

const std::string kOldBytes = MakeBytes(kOldSize, 1);

// A rewrite in place as the tag library does it: new bytes from an offset, then
// the new size. Some are cut short, as by a crash in the middle.
struct Rewrite {
    const char* name;
    std::size_t offset;
    // How many new bytes go in at offset; 0 is allowed and writes nothing.
    std::size_t length;
    // The size set afterwards, apart from offset + length. The torn rewrite writes 4096 bytes but
    // keeps kOldSize, so old bytes still follow the new ones.
    std::size_t finalSize;
};

// kGrown and kTorn below refer to the first two entries by index, so new entries belong at the
// end.
const Rewrite kRewrites[] = {
    {"grown tag moves everything", 0, kOldSize + 6000, kOldSize + 6000},
    {"cut short after the first block", 0, 4096, kOldSize},
    {"shrunk tag", 0, kOldSize - 7000, kOldSize - 7000},
    {"emptied", 0, 0, 0},
    {"tag at the end rewritten", kOldSize - 128, 128, kOldSize},
};
const Rewrite& kGrown = kRewrites[0];
const Rewrite& kTorn = kRewrites[1];

// No test macros here: it also runs in child processes.
bool ApplyRewrite(const std::string& path, const Rewrite& rewrite) {
    // Without O_TRUNC or O_CREAT the bytes outside the rewritten range stay and a missing file is
    // an error. A symbolic link is followed, which the link.mp3 crash relies on.
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Seed 7 differs from the seed 1 of kOldBytes, so rewritten bytes can be told from old ones.
    const std::string bytes = MakeBytes(rewrite.length, 7);
    // A short write counts as a failure and skips the truncation. For the "emptied" rewrite pwrite
    // gets 0 bytes and returns 0, which matches, and ftruncate does all the work.
    bool ok = pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(rewrite.offset)) ==
                  static_cast<ssize_t>(bytes.size()) &&
              ftruncate(fd, static_cast<off_t>(rewrite.finalSize)) == 0;
    // close comes first in the condition so that the descriptor is released even when the write
    // failed.
    return close(fd) == 0 && ok;
}

// Runs body in a child process, which must end in _exit or a signal as a killed
// program would (no destructors, no Commit). Returns the wait status.
int RunInChild(const std::function<void()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        // Reached only if body returns. _exit also keeps the child from flushing stdio buffers
        // copied from the parent or going on with the parent's tests.
        _exit(99);
    }
    // If fork fails the loop is skipped and -1 is returned, which on Linux reads as neither exited
    // nor signalled, so the callers' assertions fail.
    int status = -1;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Lowers the hard limit too, which an ordinary process cannot raise again, so this belongs in a
// child process. Writing past the limit raises SIGXFSZ, or fails with EFBIG if the signal is
// ignored; the caller picks which by setting the disposition first. Core dumps are turned off
// because the signal's default action makes one.
void LimitFileSize(rlim_t bytes) {
    const rlimit noCore = {0, 0};
    const rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_CORE, &noCore);
    setrlimit(RLIMIT_FSIZE, &limit);
}

class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.WriteFile("song.mp3", kOldBytes);
        // Has to follow the write, which sets the modification time to the present.
        SetOldTime();
    }

    void SetOldTime() const {
        // The first entry is the access time, left as it is; the second is the modification time.
        const timespec times[2] = {{0, UTIME_OMIT}, kOldTime};
        ASSERT_EQ(utimensat(AT_FDCWD, Song().c_str(), times, 0), 0);
    }

    std::string Song() const { return dir / "song.mp3"; }
    std::string Journal() const { return dir / kJournalName; }

    void ExpectOldFile() const {
        const std::string bytes = dir.ReadFile("song.mp3");
        EXPECT_EQ(bytes.size(), kOldSize);
        // Compared inside EXPECT_TRUE so that a mismatch does not print 300000 bytes; the size
        // check above gives a readable number.
        EXPECT_TRUE(bytes == kOldBytes) << "the old bytes are not all back";
        struct stat status;
        ASSERT_EQ(stat(Song().c_str(), &status), 0);
        EXPECT_EQ(status.st_mtim.tv_sec, kOldTime.tv_sec);
        EXPECT_EQ(status.st_mtim.tv_nsec, kOldTime.tv_nsec);
    }

    // A program that began a save through path, tore the file with part of the
    // rewrite and died.
    void CrashDuringRewrite(const std::string& path) const {
        // The exit status tells which step failed: 1 for Begin, 2 for the rewrite, 0 when the file
        // was torn as planned. _exit skips the destructor of journal, as a real crash would.
        const int status = RunInChild([&] {
            SaveJournal journal(Journal());
            if (!journal.Begin(path, true)) {
                _exit(1);
            }
            _exit(ApplyRewrite(path, kTorn) ? 0 : 2);
        });
        // A failed ASSERT returns from this helper alone; the calling test goes on and is still
        // reported as failed.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        ASSERT_TRUE(dir.Exists(kJournalName));
    }

    TempDir dir;
};

TEST_F(SaveJournalTest, CommitKeepsTheRewrittenFile) {
    for (bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "sync" : "no sync");
        struct stat before;
        ASSERT_EQ(stat(Song().c_str(), &before), 0);
        SaveJournal journal(Journal());
        ASSERT_TRUE(journal.Begin(Song(), sync));
        EXPECT_TRUE(dir.Exists(kJournalName));
        ASSERT_TRUE(ApplyRewrite(Song(), kGrown));
        ASSERT_TRUE(journal.Commit(sync));

        EXPECT_FALSE(dir.Exists(kJournalName));
        EXPECT_TRUE(dir.ReadFile("song.mp3") == MakeBytes(kGrown.length, 7));
        struct stat after;
        ASSERT_EQ(stat(Song().c_str(), &after), 0);
        // The same inode shows that the save went into the existing file and did not swap in a new
        // one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Nothing);
        // The second round has to start from the old bytes again, since Commit kept the new ones.
        dir.WriteFile("song.mp3", kOldBytes);
    }
}

TEST_F(SaveJournalTest, RollbackUndoesEveryKindOfRewrite) {
    // Nothing is reset between rounds: each rollback has to leave the old file that the next round
    // starts from.
    for (const Rewrite& rewrite : kRewrites) {
        SCOPED_TRACE(rewrite.name);
        SaveJournal journal(Journal());
        ASSERT_TRUE(journal.Begin(Song(), false));
        ASSERT_TRUE(ApplyRewrite(Song(), rewrite));
        EXPECT_TRUE(journal.Rollback());
        ExpectOldFile();
        EXPECT_FALSE(dir.Exists(kJournalName));
    }
}

TEST_F(SaveJournalTest, RollbackKeepsInodeModeLinksAndAttributes) {
    ASSERT_EQ(chmod(Song().c_str(), 0640), 0);
    // A second hard link exposes a rollback that renames a fresh copy into place: the link count
    // would drop to 1 and the other name would keep the rewritten bytes.
    ASSERT_EQ(link(Song().c_str(), (dir / "second name.mp3").c_str()), 0);
    const std::string value = "kept";
    const bool hasAttributes = setxattr(Song().c_str(), "user.sorakin", value.data(), value.size(), 0) == 0;
    if (!hasAttributes) {
        // Some file systems have no user attributes. Only that error lets the test go on without
        // them.
        ASSERT_EQ(errno, ENOTSUP) << "setxattr failed for another reason";
    }
    SetOldTime();
    struct stat before;
    ASSERT_EQ(stat(Song().c_str(), &before), 0);

    SaveJournal journal(Journal());
    ASSERT_TRUE(journal.Begin(Song(), true));
    ASSERT_TRUE(ApplyRewrite(Song(), kGrown));
    ASSERT_TRUE(journal.Rollback());

    ExpectOldFile();
    struct stat after;
    ASSERT_EQ(stat(Song().c_str(), &after), 0);
    EXPECT_EQ(after.st_dev, before.st_dev);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_nlink, 2U);
    EXPECT_TRUE(dir.ReadFile("second name.mp3") == kOldBytes);
    if (hasAttributes) {
        // Zero-filled, because getxattr adds no terminator and the 4 bytes are read below as a C
        // string.
        char read[16] = {};
        EXPECT_EQ(getxattr(Song().c_str(), "user.sorakin", read, sizeof read), static_cast<ssize_t>(value.size()));
        EXPECT_EQ(std::string(read), value);
    }
}

TEST_F(SaveJournalTest, UnfinishedSaveIsLeftForRecovery) {
    {
        // The journal object goes out of scope with neither Commit nor Rollback, and its
        // destructor must leave the journal file for Recover.
        SaveJournal journal(Journal());
        ASSERT_TRUE(journal.Begin(Song(), false));
        ASSERT_TRUE(ApplyRewrite(Song(), kTorn));
    }
    ASSERT_TRUE(dir.Exists(kJournalName));
    EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Restored);
    ExpectOldFile();
}

TEST_F(SaveJournalTest, CrashDuringRewriteIsRestoredAtNextStart) {
    fs::create_symlink("song.mp3", dir / "link.mp3");
    // The second round saves through the link. Recovery must write to the file behind it and leave
    // the link itself a link.
    for (const char* name : {"song.mp3", "link.mp3"}) {
        SCOPED_TRACE(name);
        CrashDuringRewrite(dir / name);
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Restored);
        ExpectOldFile();
        EXPECT_FALSE(dir.Exists(kJournalName));
        EXPECT_TRUE(fs::is_symlink(dir / "link.mp3"));
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Nothing);
    }
}

TEST_F(SaveJournalTest, RecoveryCutShortIsDoneAgain) {
    CrashDuringRewrite(Song());
    // Copied now because a successful recovery removes the journal, and the last part of the test
    // needs it again.
    const std::string saved = dir.ReadFile(kJournalName);

    // The bytes cannot all be put back: the journal stays for the next try.
    const int status = RunInChild([&] {
        // Ignored, so that a write past the limit fails with an error that Recover can report
        // instead of killing the child.
        signal(SIGXFSZ, SIG_IGN);
        // 150000 bytes are allowed but 300000 must go back, so the restore has to fail partway.
        // The limit dies with the child, and the parent's retry below is free of it.
        LimitFileSize(kOldSize / 2);
        _exit(static_cast<int>(SaveJournal::Recover(Journal())));
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(Recovery::Failed));
    ASSERT_TRUE(dir.Exists(kJournalName));
    EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Restored);
    ExpectOldFile();

    // Killed after putting the bytes back but before removing the journal.
    dir.WriteFile(kJournalName, saved);
    // The song already holds its old bytes here, so putting them back a second time must be
    // harmless and count as a normal restore.
    EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Restored);
    ExpectOldFile();
    EXPECT_FALSE(dir.Exists(kJournalName));
}

TEST_F(SaveJournalTest, DeathWhileWritingTheJournalLeavesTheFileAlone) {
    struct Death {
        const char* name;
        rlim_t journalLimit; // the child is killed when the journal reaches this size
    };
    const Death deaths[] = {
        {"journal created, nothing written", 0},
        {"inside the header", 1},
        {"half of the data copied", kOldSize / 2},
    };
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.name);
        const int status = RunInChild([&] {
            // An ignored signal is inherited through fork and exec, so the default is set again in
            // case the test runner was started with SIGXFSZ ignored.
            signal(SIGXFSZ, SIG_DFL);
            LimitFileSize(death.journalLimit);
            SaveJournal journal(Journal());
            journal.Begin(Song(), true);
            // Reached only if Begin outlived the limit; the normal exit then fails the check for a
            // signal below.
            _exit(0);
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        ASSERT_TRUE(dir.Exists(kJournalName));
        // A write that crosses the limit is cut off at it and the next one raises the signal, so
        // the journal ends exactly at the limit: 0, 1 or 150000 bytes.
        EXPECT_EQ(fs::file_size(Journal()), death.journalLimit);

        // The song is not rewritten before Begin has returned, so a partial journal has nothing to
        // undo and can be dropped.
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Discarded);
        ExpectOldFile();
        EXPECT_FALSE(dir.Exists(kJournalName));
    }
}

TEST_F(SaveJournalTest, DamagedJournalIsNeverTakenAsComplete) {
    {
        SaveJournal journal(Journal());
        ASSERT_TRUE(journal.Begin(Song(), false));
    }
    const std::string complete = dir.ReadFile(kJournalName);
    // The journal records the resolved path, which differs from Song() if the temporary folder is
    // itself reached through a link.
    const std::string recorded = fs::canonical(Song()).string();
    ASSERT_NE(complete.find(recorded), std::string::npos);
    const std::size_t pathEnd = complete.find(recorded) + recorded.size();

    std::vector<std::pair<std::string, std::string>> damaged = {
        {"one byte short", complete.substr(0, complete.size() - 1)},
        {"one byte more", complete + '\0'},
        {"cut after the path", complete.substr(0, pathEnd)},
    };
    // Any byte of the header or the recorded path changed.
    for (std::size_t i = 0; i < pathEnd; ++i) {
        std::string bytes = complete;
        // Flips a single bit, so the byte is sure to differ: 'a' (0x61) becomes 'q' (0x71).
        bytes[i] = static_cast<char>(bytes[i] ^ 0x10);
        damaged.emplace_back("byte " + std::to_string(i) + " changed", bytes);
    }
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        dir.WriteFile(kJournalName, bytes);
        // The song was never rewritten in this test, so restoring from a damaged journal would not
        // show in its bytes. The returned value is what tells the two outcomes apart.
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Discarded);
        EXPECT_FALSE(dir.Exists(kJournalName));
    }
    ExpectOldFile();
}

TEST_F(SaveJournalTest, RecoverWritesOnlyIntoTheSavedFile) {
    struct Replacement {
        const char* name;
        // Plain function pointers: the lambdas below capture nothing and get the folder as an
        // argument.
        void (*replace)(const TempDir& d);
        void (*check)(const TempDir& d);
    };
    const Replacement replacements[] = {
        {"file removed", [](const TempDir& d) { fs::remove(d / "song.mp3"); },
         [](const TempDir& d) { EXPECT_FALSE(d.Exists("song.mp3")); }},
        {"another file moved over it",
         [](const TempDir& d) {
             d.WriteFile("other.mp3", "another song");
             // The path is the same afterwards but leads to another inode, so a matching name
             // alone must not be enough for Recover to write.
             fs::rename(d / "other.mp3", d / "song.mp3");
         },
         [](const TempDir& d) { EXPECT_EQ(d.ReadFile("song.mp3"), "another song"); }},
        {"a link to another file in its place",
         [](const TempDir& d) {
             d.WriteFile("other.mp3", "another song");
             fs::remove(d / "song.mp3");
             fs::create_symlink("other.mp3", d / "song.mp3");
         },
         [](const TempDir& d) {
             EXPECT_TRUE(fs::is_symlink(d / "song.mp3"));
             EXPECT_EQ(d.ReadFile("other.mp3"), "another song");
         }},
        {"a folder in its place",
         [](const TempDir& d) {
             fs::remove(d / "song.mp3");
             fs::create_directory(d / "song.mp3");
         },
         [](const TempDir& d) { EXPECT_TRUE(fs::is_directory(d / "song.mp3")); }},
    };
    for (const Replacement& replacement : replacements) {
        SCOPED_TRACE(replacement.name);
        std::error_code ignored;
        // The previous round may have left a file, a link or a folder here. It has to go before
        // WriteFile, which could otherwise write through the link or fail on the folder. Errors
        // are ignored because there may be nothing to remove.
        fs::remove_all(Song(), ignored);
        fs::remove(dir / "other.mp3", ignored);
        dir.WriteFile("song.mp3", kOldBytes);
        CrashDuringRewrite(Song());
        replacement.replace(dir);

        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Discarded);
        replacement.check(dir);
        EXPECT_FALSE(dir.Exists(kJournalName));
    }
}

TEST_F(SaveJournalTest, BeginRefusesAndLeavesEverythingAsItWas) {
    struct Refusal {
        const char* name;
        void (*setup)(const TempDir& d);
        const char* file;
        const char* journal;
        int error;
    };
    // Each entry fails for a different reason and has its own errno. Opening a FIFO for reading
    // normally blocks until a writer appears, so Begin must also refuse that one without hanging.
    const Refusal refusals[] = {
        {"a journal already there", [](const TempDir& d) { d.WriteFile(kJournalName, "left behind"); }, "song.mp3",
         kJournalName, EEXIST},
        {"missing file", [](const TempDir&) {}, "missing.mp3", kJournalName, ENOENT},
        {"a folder", [](const TempDir& d) { fs::create_directory(d / "album"); }, "album", kJournalName, EISDIR},
        {"a FIFO", [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "pipe").c_str(), 0600), 0); }, "pipe", kJournalName,
         EINVAL},
        {"no folder for the journal", [](const TempDir&) {}, "song.mp3", "gone/sorakin.tagsave", ENOENT},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        TempDir here;
        here.WriteFile("song.mp3", kOldBytes);
        refusal.setup(here);
        // Taken after setup, so that the comparison below shows only what Begin, Commit and
        // Rollback did.
        const std::vector<std::string> before = here.List();

        SaveJournal journal(here / refusal.journal);
        EXPECT_FALSE(journal.Begin(here / refusal.file, true));
        // Checked right after Begin, before another call can change errno.
        EXPECT_EQ(errno, refusal.error);
        // Nothing was begun, so nothing may be removed or put back.
        EXPECT_FALSE(journal.Commit(true));
        EXPECT_FALSE(journal.Rollback());

        EXPECT_EQ(here.List(), before);
        EXPECT_TRUE(here.ReadFile("song.mp3") == kOldBytes);
        if (here.Exists(kJournalName)) {
            // A journal that was there before may belong to an unfinished save, so Begin must
            // neither overwrite it nor remove it.
            EXPECT_EQ(here.ReadFile(kJournalName), "left behind");
        }
    }
}

TEST_F(SaveJournalTest, JournalOnAnotherFileSystem) {
    // Across file systems copy_file_range refuses, and the bytes go by hand.
    std::string other = "/dev/shm/sorakin-test-XXXXXX";
    // mkdtemp replaces the six X in place, so other holds the real folder name afterwards.
    if (mkdtemp(other.data()) == nullptr) {
        GTEST_SKIP() << "no /dev/shm";
    }
    // Removes the folder on every way out, including the returns hidden in GTEST_SKIP and ASSERT.
    // It is declared before the journal, so it is destroyed after it.
    struct Remove {
        std::string path;
        ~Remove() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } remove{other};
    struct stat here;
    struct stat there;
    ASSERT_EQ(stat(dir.Path().c_str(), &here), 0);
    ASSERT_EQ(stat(other.c_str(), &there), 0);
    // With equal device numbers the copy would stay within one file system and the test would not
    // reach the case it is for.
    if (here.st_dev == there.st_dev) {
        GTEST_SKIP() << "/dev/shm is on the same file system as the temporary folder";
    }

    SaveJournal journal(other + "/" + kJournalName);
    ASSERT_TRUE(journal.Begin(Song(), true));
    ASSERT_TRUE(ApplyRewrite(Song(), kGrown));
    ASSERT_TRUE(journal.Rollback());
    ExpectOldFile();
}

// A complete journal as version 1.00 wrote it, with its own checksum: the
// magic "SKTAGSV1" and FNV-1a over the header (checksum 0) and the path.
std::string AsVersion1(std::string journal, bool oldChecksum) {
    // Layout used here: a 4-byte path length at 48, an 8-byte checksum at 56, and the path itself
    // from 64 on. The journal passed in must be complete at least to the end of its path.
    constexpr std::size_t kPathLengthAt = 48;
    constexpr std::size_t kChecksumAt = 56;
    constexpr std::size_t kHeaderSize = 64;
    std::uint32_t pathLength = 0;
    std::memcpy(&pathLength, journal.data() + kPathLengthAt, sizeof pathLength);
    // The last character of the 8-byte magic is the version digit. With oldChecksum false this is
    // the only change, so the stored checksum no longer suits the version.
    journal[7] = '1';
    if (oldChecksum) {
        std::string hashed = journal.substr(0, kHeaderSize + pathLength);
        // The checksum cannot cover its own value, so its 8 bytes count as zero. With a path of 20
        // bytes, 64 + 20 = 84 bytes are hashed.
        std::memset(hashed.data() + kChecksumAt, 0, 8);
        const std::uint64_t sum = platform::LegacyByteChecksum(hashed, platform::kLegacyByteChecksumStart);
        std::memcpy(journal.data() + kChecksumAt, &sum, sizeof sum);
    }
    return journal;
}

// A save that a version 1.00 program left complete is still put back; a journal
// whose checksum fits neither version counts as cut short.
TEST_F(SaveJournalTest, JournalOfTheFirstVersionIsRead) {
    struct Case {
        const char* name;
        bool oldChecksum;
        Recovery expected;
    };
    const Case kCases[] = {{"old checksum", true, Recovery::Restored}, {"new checksum", false, Recovery::Discarded}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CrashDuringRewrite(Song());
        dir.WriteFile(kJournalName, AsVersion1(dir.ReadFile(kJournalName), c.oldChecksum));
        EXPECT_EQ(SaveJournal::Recover(Journal()), c.expected);
        EXPECT_FALSE(dir.Exists(kJournalName));
        if (c.expected == Recovery::Restored) {
            ExpectOldFile();
        } else {
            // A discarded journal puts nothing back, so the torn first 4096 bytes are still there.
            EXPECT_FALSE(dir.ReadFile("song.mp3") == kOldBytes);
        }
        // Both outcomes are reset here, so the next round starts from the same bytes and time
        // whichever way this one ended.
        dir.WriteFile("song.mp3", kOldBytes);
        SetOldTime();
    }
}

// A journal that cannot be read or removed is kept, the file is not written
// (or only given its old bytes), and errno tells why.
TEST_F(SaveJournalTest, RecoveryThatCannotFinishKeepsTheJournal) {
    struct Case {
        const char* name;
        bool asUserOnly; // file permissions do not hold for root
        // A std::function rather than a function pointer, because the lambdas capture the fixture.
        std::function<void()> setUp;
        int error;
    };
    const Case kCases[] = {
        {"a folder in the journal's place", false, [this] { ASSERT_EQ(mkdir(Journal().c_str(), 0700), 0); }, EINVAL},
        {"unreadable journal", true,
         [this] {
             CrashDuringRewrite(Song());
             ASSERT_EQ(chmod(Journal().c_str(), 0), 0);
         },
         EACCES},
        {"journal not removable", true,
         [this] {
             CrashDuringRewrite(Song());
             // Without write permission on the folder no name in it can be removed, while the song
             // and the journal can still be opened. The old bytes may therefore go back although
             // Recover reports a failure.
             ASSERT_EQ(chmod(dir.Path().c_str(), 0500), 0);
         },
         EACCES},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.asUserOnly && geteuid() == 0) {
            continue; // platform.PermissionTestsAsUser runs these as a user
        }
        dir.WriteFile("song.mp3", kOldBytes);
        c.setUp();
        // Read after setUp, so it holds the torn bytes in the cases that crash first.
        const std::string song = dir.ReadFile("song.mp3");
        // Cleared so that a value left by an earlier call cannot pass for the one Recover has to
        // set.
        errno = 0;
        EXPECT_EQ(SaveJournal::Recover(Journal()), Recovery::Failed);
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_TRUE(dir.Exists(kJournalName));
        const std::string after = dir.ReadFile("song.mp3");
        EXPECT_TRUE(after == song || after == kOldBytes) << "the music file was written with other bytes";
        // The folder must be writable again before the journal can be removed, both for the next
        // round and for the cleanup of the temporary folder.
        chmod(dir.Path().c_str(), 0700);
        chmod(Journal().c_str(), 0600);
        fs::remove_all(Journal());
    }
}

} // namespace
} // namespace sorakin::test
