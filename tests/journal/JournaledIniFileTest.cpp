// SPDX-License-Identifier: GPL-2.0-or-later
// Updates of a journaled INI file cut short by a crash at every point: the
// update runs in a child process under ptrace, which is killed before each of
// its system calls (those that only manage memory aside) and, for each write
// into the test folder, after each byte of that write. Recovery must then give
// the file exactly as before or exactly as after the update. Also updates whose
// writes fail part way, and a journal that a dead process left behind when the
// next update comes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "journal/JournaledIniFile.h"
#include "journal/RollbackJournal.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

using journal::JournaledIniFile;
using journal::RollbackJournal;

// The bytes of a file; nullopt when there is no file.
using FileState = std::optional<std::string>;

struct Write {
    std::string section;
    std::string key;
    std::optional<std::string> value; // nullopt deletes the key
};
using Update = std::vector<Write>;

bool ApplyUpdate(JournaledIniFile& file, const Update& update) {
    std::vector<JournaledIniFile::KeyWrite> writes;
    for (const Write& w : update) {
        writes.push_back({w.section, w.key,
                          w.value ? std::optional<std::string_view>(*w.value) : std::optional<std::string_view>()});
    }
    return file.Update(writes);
}

FileState ReadState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PutState(const std::string& path, const FileState& state) {
    unlink(path.c_str());
    if (state) {
        std::ofstream out(path, std::ios::binary);
        out << *state;
        if (!out) {
            throw std::runtime_error("cannot write " + path);
        }
    }
}

// The folder as the kernel names it (readlink of a descriptor): the tracer
// knows the files of the folder by their full path.
std::string RealFolder(const TempDir& dir) {
    return std::filesystem::canonical(dir.Path()).string();
}

bool Exists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

std::string Show(const FileState& state) {
    if (!state) {
        return "<no file>";
    }
    std::string out = "\"";
    for (char c : *state) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

// The states an update series goes through when nothing goes wrong, made on a
// scratch file: the first is the starting state.
std::vector<FileState> StatesOf(const std::string& scratch, const FileState& before,
                                const std::vector<Update>& updates) {
    PutState(scratch, before);
    std::vector<FileState> states{before};
    JournaledIniFile file(scratch);
    for (const Update& update : updates) {
        if (!ApplyUpdate(file, update)) {
            throw std::runtime_error("an update failed on the scratch copy");
        }
        states.push_back(ReadState(scratch));
    }
    return states;
}

// ---- a child process stopped for good at a chosen point ------------------------

// close() of this number ends each update in the traced child: the tracer
// counts the updates by it.
constexpr std::uint64_t kUpdateMarker = 987654;
constexpr int kCannotTrace = 90;
constexpr int kUpdateFailed = 91;

// Calls that only manage memory; never counted, never a crash point.
bool IsMemoryCall(std::uint64_t number) {
    switch (number) {
    case SYS_brk:
    case SYS_mmap:
    case SYS_munmap:
    case SYS_mremap:
    case SYS_madvise:
    case SYS_mprotect:
        return true;
    default:
        return false;
    }
}

std::string FdTarget(pid_t pid, std::uint64_t fd) {
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

std::string StringAt(pid_t pid, std::uint64_t address) {
    std::string text;
    while (text.size() < 8192) {
        errno = 0;
        const long word = ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0) {
            break;
        }
        for (std::size_t i = 0; i < sizeof word; ++i) {
            const char c = static_cast<char>((static_cast<unsigned long>(word) >> (8 * i)) & 0xFF);
            if (c == '\0') {
                return text;
            }
            text += c;
        }
    }
    return text;
}

// The byte count of the write the child is stopped at (third argument).
bool SetThirdArgument(pid_t pid, unsigned long long value) {
#if defined(__x86_64__)
    user_regs_struct regs{};
    iovec io{&regs, sizeof regs};
    if (ptrace(PTRACE_GETREGSET, pid, reinterpret_cast<void*>(std::uintptr_t{NT_PRSTATUS}), &io) != 0) {
        return false;
    }
    regs.rdx = value;
    return ptrace(PTRACE_SETREGSET, pid, reinterpret_cast<void*>(std::uintptr_t{NT_PRSTATUS}), &io) == 0;
#elif defined(__aarch64__)
    user_regs_struct regs{};
    iovec io{&regs, sizeof regs};
    if (ptrace(PTRACE_GETREGSET, pid, reinterpret_cast<void*>(std::uintptr_t{NT_PRSTATUS}), &io) != 0) {
        return false;
    }
    regs.regs[2] = value;
    return ptrace(PTRACE_SETREGSET, pid, reinterpret_cast<void*>(std::uintptr_t{NT_PRSTATUS}), &io) == 0;
#else
    (void)pid;
    (void)value;
    return false;
#endif
}

struct CrashPoint {
    int call = -1;         // stop before this call (counted from the first); -1: let the child finish
    std::size_t bytes = 0; // when the call writes into the folder: let this many bytes through first
};

std::string Describe(const CrashPoint& point) {
    return point.bytes == 0
               ? "killed before call " + std::to_string(point.call)
               : "killed after " + std::to_string(point.bytes) + " bytes of call " + std::to_string(point.call);
}

struct FolderWrite {
    int call;
    std::size_t length;
    bool toLog;
};

struct Trace {
    bool exited = false; // by itself, with exitCode
    int exitCode = -1;
    bool killed = false;
    bool torn = false;                // the last call let through only part of its bytes into the log
    std::vector<std::uint64_t> calls; // number of each counted call
    std::vector<FolderWrite> writes;  // write and pwrite64 into the folder
    // Per update (the last: the one the stop came in), the calls that changed the log.
    std::vector<int> logChanges{0};
};

// What a call does to the files of the folder.
struct Effect {
    bool intoFolder = false; // a write or pwrite64 into a file of the folder
    std::size_t length = 0;
    bool changesLog = false;
};

Effect EffectOf(pid_t pid, std::uint64_t number, const std::uint64_t* args, const std::string& folder,
                const std::string& logPath) {
    Effect effect;
    std::string target;
    switch (number) {
    case SYS_write:
    case SYS_pwrite64:
        target = FdTarget(pid, args[0]);
        effect.intoFolder = target.rfind(folder + "/", 0) == 0;
        effect.length = static_cast<std::size_t>(args[2]);
        break;
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_ftruncate:
    case SYS_fallocate:
        target = FdTarget(pid, args[0]);
        break;
    case SYS_openat:
        if ((args[2] & (O_CREAT | O_TRUNC)) != 0) {
            target = StringAt(pid, args[1]);
        }
        break;
    case SYS_unlinkat:
    case SYS_renameat:
    case SYS_renameat2:
        target = StringAt(pid, args[1]);
        break;
#ifdef SYS_unlink
    case SYS_unlink:
        target = StringAt(pid, args[0]);
        break;
#endif
    default:
        break;
    }
    effect.changesLog = target == logPath;
    return effect;
}

[[noreturn]] void RunChild(const std::string& logPath, const std::vector<Update>& updates) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
        _exit(kCannotTrace);
    }
    raise(SIGSTOP);
    // _exit leaves the object as a crash would: no destructor, so no Sync.
    JournaledIniFile file(logPath);
    for (const Update& update : updates) {
        if (!ApplyUpdate(file, update)) {
            _exit(kUpdateFailed);
        }
        syscall(SYS_close, kUpdateMarker);
    }
    _exit(0);
}

void KillChild(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
}

Trace RunTraced(const std::string& folder, const std::string& logPath, const std::vector<Update>& updates,
                const CrashPoint& crash) {
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        RunChild(logPath, updates);
    }
    Trace trace;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        trace.exited = WIFEXITED(status);
        trace.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return trace;
    }
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void*>(std::uintptr_t{PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL}));
    std::uintptr_t deliver = 0;
    bool stopAtExit = false;
    for (;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(deliver));
        deliver = 0;
        if (waitpid(pid, &status, 0) != pid) {
            KillChild(pid);
            throw std::runtime_error("waitpid failed");
        }
        if (WIFEXITED(status)) {
            trace.exited = true;
            trace.exitCode = WEXITSTATUS(status);
            return trace;
        }
        if (WIFSIGNALED(status)) {
            return trace; // neither exited nor killed by us: the caller reports it
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = static_cast<std::uintptr_t>(WSTOPSIG(status));
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0) {
            KillChild(pid);
            throw std::runtime_error("PTRACE_GET_SYSCALL_INFO failed");
        }
        if (info.op == PTRACE_SYSCALL_INFO_EXIT && stopAtExit) {
            KillChild(pid);
            trace.killed = true;
            return trace;
        }
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY || IsMemoryCall(info.entry.nr)) {
            continue;
        }
        const std::uint64_t number = info.entry.nr;
        const std::uint64_t* args = info.entry.args;
        const int call = static_cast<int>(trace.calls.size());
        trace.calls.push_back(number);
        const Effect effect = EffectOf(pid, number, args, folder, logPath);
        if (call == crash.call) {
            if (crash.bytes > 0 && effect.intoFolder && crash.bytes < effect.length &&
                SetThirdArgument(pid, crash.bytes)) {
                // The call runs with fewer bytes; the child dies as it returns.
                stopAtExit = true;
                trace.torn = effect.changesLog;
                trace.logChanges.back() += effect.changesLog ? 1 : 0;
                continue;
            }
            KillChild(pid);
            trace.killed = true;
            return trace;
        }
        if (number == SYS_close && args[0] == kUpdateMarker) {
            trace.logChanges.push_back(0);
            continue;
        }
        if (effect.intoFolder) {
            trace.writes.push_back({call, effect.length, effect.changesLog});
        }
        trace.logChanges.back() += effect.changesLog ? 1 : 0;
    }
}

bool CanTearWrites() {
#if defined(__x86_64__) || defined(__aarch64__)
    return true;
#else
    return false;
#endif
}

// Runs the updates in a child killed at every point, recovers after each kill and
// checks the log: always one of the states between updates, the one before the
// update the kill came in when that update had not touched the log yet, the one
// after it when all its changes to the log were made; never a journal left.
void CrashAtEveryPoint(const FileState& before, const std::vector<Update>& updates,
                       const std::vector<FileState>& states) {
    TempDir dir;
    const std::string folder = RealFolder(dir);
    const std::string logPath = folder + "/sorakin.log";
    const std::string journalPath = logPath + "-journal";
    auto reset = [&] {
        PutState(logPath, before);
        unlink(journalPath.c_str());
    };

    reset();
    const Trace full = RunTraced(folder, logPath, updates, CrashPoint{});
    if (full.exited && full.exitCode == kCannotTrace) {
        GTEST_SKIP() << "ptrace is not permitted here";
    }
    ASSERT_TRUE(full.exited);
    ASSERT_EQ(full.exitCode, 0);
    ASSERT_EQ(full.logChanges.size(), updates.size() + 1);
    for (std::size_t u = 0; u < updates.size(); ++u) {
        ASSERT_GT(full.logChanges[u], 0) << "update " << u << " never touched the log";
    }
    // No Sync came: the journal of the last update is there, and that update is kept.
    ASSERT_TRUE(Exists(journalPath));
    EXPECT_EQ(RollbackJournal::Recover(journalPath, logPath), RollbackJournal::Recovery::Finished);
    EXPECT_EQ(ReadState(logPath), states.back());

    std::vector<CrashPoint> points;
    for (int call = 0; call < static_cast<int>(full.calls.size()); ++call) {
        points.push_back({call, 0});
    }
    if (CanTearWrites()) {
        for (const FolderWrite& write : full.writes) {
            for (std::size_t bytes = 1; bytes < write.length; ++bytes) {
                points.push_back({write.call, bytes});
            }
        }
    }

    std::vector<std::string> problems;
    for (const CrashPoint& point : points) {
        reset();
        const Trace trace = RunTraced(folder, logPath, updates, point);
        const std::string where = Describe(point);
        if (!trace.killed) {
            problems.push_back(where + ": the run ended before that call");
            continue;
        }
        if (trace.calls.size() > full.calls.size() ||
            !std::equal(trace.calls.begin(), trace.calls.end(), full.calls.begin())) {
            problems.push_back(where + ": the calls differ from the first run's");
            continue;
        }
        const std::size_t update = trace.logChanges.size() - 1;
        const int changes = trace.logChanges.back();
        const RollbackJournal::Recovery recovery = RollbackJournal::Recover(journalPath, logPath);
        const FileState after = ReadState(logPath);
        const std::string context =
            where + " (update " + std::to_string(update) + ", " + std::to_string(changes) + " changes to the log): ";
        if (recovery == RollbackJournal::Recovery::Failed) {
            problems.push_back(context + "recovery failed");
        }
        if (Exists(journalPath)) {
            problems.push_back(context + "the journal is still there");
        }
        if (update == updates.size() || changes == 0) {
            if (after != states[update]) {
                problems.push_back(context + "want the state before the update, got " + Show(after));
            }
        } else if (changes == full.logChanges[update] && !trace.torn) {
            if (after != states[update + 1]) {
                problems.push_back(context + "want the state after the update, got " + Show(after));
            }
        } else if (after != states[update] && after != states[update + 1]) {
            problems.push_back(context + "neither before nor after the update: " + Show(after));
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < problems.size() && i < 8; ++i) {
        shown += "\n  " + problems[i];
    }
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << points.size() << " crash points:" << shown;
}

// ---- the updates ----------------------------------------------------------------

const std::string kLog = "[info]\n"
                         "nIndex=1\n"
                         "\n"
                         "[data]\n"
                         "No1-Count=1\n"
                         "No1-Date=2024年3月9日7時05分30秒\n"
                         "No1-0-Path=/music/曲.mp3\n"
                         "No1-0-Type=FILE\n"
                         "No1-0-Data=kyoku.mp3\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("no " + from + " in the text");
    }
    return text.replace(at, from.size(), to);
}

struct UpdateCase {
    const char* name;
    FileState before;
    Update update;
    FileState after;
};

std::ostream& operator<<(std::ostream& out, const UpdateCase& c) {
    return out << c.name;
}

// clang-format off
const UpdateCase kUpdateCases[] = {
    {"AppendAtTheEnd", kLog,
     {{"data", "No1-1-Path", "/music/歌.mp3"}, {"data", "No1-1-Type", "FILE"}},
     kLog + "No1-1-Path=/music/歌.mp3\nNo1-1-Type=FILE\n"},
    {"SameLengthOverwrite", kLog,
     {{"data", "No1-0-Type", "INAM"}},
     Replace(kLog, "Type=FILE", "Type=INAM")},
    {"FirstSectionValueGrowsByADigit", kLog,
     {{"info", "nIndex", "10"}},
     Replace(kLog, "nIndex=1\n", "nIndex=10\n")},
    {"ValueShrinks", kLog,
     {{"data", "No1-0-Path", "/曲"}},
     Replace(kLog, "/music/曲.mp3", "/曲")},
    {"LastLinesDeleted", kLog,
     {{"data", "No1-0-Path", std::nullopt}, {"data", "No1-0-Type", std::nullopt},
      {"data", "No1-0-Data", std::nullopt}},
     Replace(kLog, "No1-0-Path=/music/曲.mp3\nNo1-0-Type=FILE\nNo1-0-Data=kyoku.mp3\n", "")},
    {"KeyInANewSection", kLog,
     {{"extra", "Key", "value"}},
     kLog + "[extra]\nKey=value\n"},
    {"CountOverwrittenAndARecordAppended", kLog,
     {{"data", "No1-Count", "2"}, {"data", "No1-1-Path", "/music/歌.mp3"}, {"data", "No1-1-Type", "FILE"},
      {"data", "No1-1-Data", "uta.mp3"}},
     Replace(kLog, "Count=1", "Count=2") + "No1-1-Path=/music/歌.mp3\nNo1-1-Type=FILE\nNo1-1-Data=uta.mp3\n"},
    {"CreatesTheFile", std::nullopt,
     {{"info", "nIndex", "1"}, {"data", "No1-Count", "1"}},
     "[info]\nnIndex=1\n[data]\nNo1-Count=1\n"},
    {"LastLineWithoutALineEnd", "[info]\nnIndex=1\n[data]\nNo1-Count=1",
     {{"data", "No1-0-Path", "/a"}},
     "[info]\nnIndex=1\n[data]\nNo1-Count=1\nNo1-0-Path=/a\n"},
};
// clang-format on

class JournaledIniUpdateTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(JournaledIniUpdateTest, MakesTheExpectedFile) {
    const UpdateCase& c = GetParam();
    TempDir dir;
    EXPECT_EQ(StatesOf(dir / "scratch.ini", c.before, {c.update}).back(), c.after);
}

TEST_P(JournaledIniUpdateTest, CrashAtEveryPointLeavesTheFileBeforeOrAfter) {
    const UpdateCase& c = GetParam();
    TempDir scratch;
    CrashAtEveryPoint(c.before, {c.update}, StatesOf(scratch / "scratch.ini", c.before, {c.update}));
}

// A write that fails at every byte the file system allows: Update says so and the
// file is as before, with no recovery needed; what it leaves changes nothing.
TEST_P(JournaledIniUpdateTest, AFailedWriteLeavesTheFileAsBefore) {
    const UpdateCase& c = GetParam();
    TempDir dir;
    const std::string logPath = dir / "sorakin.log";
    const std::string journalPath = logPath + "-journal";
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    int failures = 0;
    for (rlim_t limit = 0;; ++limit) {
        ASSERT_LT(limit, rlim_t{65536}) << "the update never succeeded";
        SCOPED_TRACE("files limited to " + std::to_string(limit) + " bytes");
        PutState(logPath, c.before);
        unlink(journalPath.c_str());
        bool updated = false;
        FileState left;
        {
            JournaledIniFile file(logPath);
            auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = previous;
            limited.rlim_cur = limit;
            setrlimit(RLIMIT_FSIZE, &limited);
            updated = ApplyUpdate(file, c.update);
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, handler);
            left = ReadState(logPath);
        }
        ASSERT_EQ(left, updated ? c.after : c.before);
        EXPECT_NE(RollbackJournal::Recover(journalPath, logPath), RollbackJournal::Recovery::Failed);
        EXPECT_EQ(ReadState(logPath), left);
        EXPECT_FALSE(Exists(journalPath));
        if (updated) {
            break;
        }
        ++failures;
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, JournaledIniUpdateTest, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& param) { return param.param.name; });

// New keys in a row are added in one edit: the file must be what the same
// writes make one update at a time, wherever the section stands and whatever
// the row holds.
TEST(JournaledIniFileTest, KeysAddedTogetherMakeWhatTheyMakeOneByOne) {
    const struct {
        const char* name;
        FileState before;
        Update update;
    } cases[] = {
        {"a section followed by another",
         "[data]\nNo1-Count=1\n\n[extra]\nk=v\n",
         {{"data", "No1-0-Path", "/a"}, {"data", "No1-0-Type", "FILE"}, {"extra", "j", "w"}, {"extra", "i", "u"}}},
        {"line ends CR LF, the last one missing",
         "[data]\r\nNo1-Count=1",
         {{"data", "No1-0-Path", "/a"}, {"data", "No1-0-Type", "FILE"}}},
        {"a key twice in the row",
         "[data]\nNo1-Count=1\n",
         {{"data", "k", "1"}, {"data", "K", "2"}, {"data", "m", "3"}}},
        {"a key the section holds, in another case",
         "[data]\nNo1-0-Path=/a\n",
         {{"data", "No1-1-Path", "/b"}, {"data", "no1-0-path", "/c"}, {"data", "No1-1-Type", "FILE"}}},
        {"a key the section holds without a value",
         "[data]\nNo1-1-Path\n",
         {{"data", "No1-1-Path", "/b"}, {"data", "No1-1-Type", "FILE"}}},
        {"a new section and a new file",
         std::nullopt,
         {{"info", "nIndex", "1"}, {"data", "No1-0-Path", "/a"}, {"data", "No1-0-Type", "FILE"}}},
        {"keys before the first section", "a=1\n[data]\nk=v\n", {{"", "b", "2"}, {"", "c", "3"}}},
        {"deletions between additions",
         "[data]\nx=1\ny=2\n",
         {{"data", "p", "1"}, {"data", "x", std::nullopt}, {"data", "q", "2"}, {"data", "r", "3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<Update> oneByOne;
        for (const Write& write : c.update) {
            oneByOne.push_back({write});
        }
        const FileState together = StatesOf(dir / "together.ini", c.before, {c.update}).back();
        EXPECT_EQ(together, StatesOf(dir / "apart.ini", c.before, oneByOne).back());
        EXPECT_TRUE(together.has_value());
    }
}

// Updates of one job, one after the other without a Sync between them: the
// journal file is written over each time, a short record over a longer one.
TEST(JournaledIniFileTest, CrashAtEveryPointOfSeveralUpdatesBeforeASync) {
    const std::vector<Update> updates = {
        {{"info", "nIndex", "2"}, {"data", "No2-Count", "1"}, {"data", "No2-0-Path", "/music/歌.mp3"}},
        {{"data", "No1-0-Path", "/曲"}},
        {{"data", "No2-Count", "2"}, {"data", "No2-1-Path", "/b"}, {"data", "No2-1-Type", "FILE"}},
        {{"data", "No2-1-Path", std::nullopt}, {"data", "No2-1-Type", std::nullopt}, {"data", "No2-Count", "1"}},
    };
    TempDir dir;
    const std::vector<FileState> states = StatesOf(dir / "scratch.ini", kLog, updates);
    // Each update changes the file: a crash state names one boundary only.
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_NE(states[i], states[i - 1]);
    }
    CrashAtEveryPoint(kLog, updates, states);
}

// A journal left by a process that died: Update refuses to write and keeps it
// (only Recover, under the job lock, finishes it); after Recover the update
// applies to the recovered file.
TEST(JournaledIniFileTest, UpdateWaitsForRecoveryOfAJournalLeftByADeadProcess) {
    const Update dying = {{"info", "nIndex", "10"}}; // moves every byte after it
    const Update next = {{"data", "No1-Note", "x"}};
    struct Case {
        const char* name;
        bool tornWrite; // killed half way through the first write of the log, else after the update
        bool keptDying; // the recovered file holds the dying update
    };
    const Case kCases[] = {{"torn write of the log", true, false}, {"finished update, not synced", false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder = RealFolder(dir);
        const std::string logPath = folder + "/sorakin.log";
        const std::string journalPath = logPath + "-journal";
        const FileState expected = StatesOf(dir / "scratch.ini", kLog,
                                            c.keptDying ? std::vector<Update>{dying, next} : std::vector<Update>{next})
                                       .back();

        PutState(logPath, kLog);
        const Trace full = RunTraced(folder, logPath, {dying}, CrashPoint{});
        if (full.exited && full.exitCode == kCannotTrace) {
            GTEST_SKIP() << "ptrace is not permitted here";
        }
        ASSERT_EQ(full.exitCode, 0);
        if (c.tornWrite) {
            ASSERT_TRUE(CanTearWrites());
            const auto logWrite = std::find_if(full.writes.begin(), full.writes.end(),
                                               [](const FolderWrite& w) { return w.toLog && w.length >= 2; });
            ASSERT_NE(logWrite, full.writes.end());
            PutState(logPath, kLog);
            unlink(journalPath.c_str());
            const Trace torn = RunTraced(folder, logPath, {dying}, {logWrite->call, logWrite->length / 2});
            ASSERT_TRUE(torn.killed && torn.torn);
            ASSERT_NE(ReadState(logPath), kLog);
        }
        ASSERT_TRUE(Exists(journalPath));

        const FileState left = ReadState(logPath);
        JournaledIniFile file(logPath);
        EXPECT_FALSE(ApplyUpdate(file, next));
        ASSERT_TRUE(file.Stop());
        EXPECT_EQ(file.Stop()->journal, journalPath);
        EXPECT_EQ(ReadState(logPath), left);
        ASSERT_TRUE(Exists(journalPath));
        EXPECT_FALSE(file.Sync()) << "a stopped file removed the journal";
        ASSERT_TRUE(Exists(journalPath));

        EXPECT_NE(file.Recover(), RollbackJournal::Recovery::Failed);
        EXPECT_FALSE(file.Stop());
        ASSERT_TRUE(ApplyUpdate(file, next));
        ASSERT_TRUE(file.Sync());
        EXPECT_EQ(ReadState(logPath), expected);
        EXPECT_FALSE(Exists(journalPath));
    }
}

} // namespace
} // namespace sorakin::test
