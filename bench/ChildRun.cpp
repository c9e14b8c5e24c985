// SPDX-License-Identifier: GPL-2.0-or-later
#include "ChildRun.h"

#include "BenchClock.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program with posix_spawn, waits for it with wait4 and fills a ChildResult from the exit
// status and the resource usage. RunChildMeasured puts a second copy of this executable in
// between: that copy runs RunMeasuringChild, which calls RunChild on the real program and hands
// the figures back in a small text file. The two sides share the argument order and the layout of
// that file, so a change to one needs the same change in the other.
extern char** environ;

namespace sorakin::bench {

namespace {

constexpr rlim_t kStackForArguments = 64UL * 1024 * 1024;

// The child inherits our limits; ours only grows, which costs nothing.
void RaiseStackLimit() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= kStackForArguments) {
        return;
    }
    // The soft limit stops at the hard one: a soft limit of 8 MiB becomes 64 MiB, but only 32 MiB
    // under a hard limit of 32 MiB.
    limit.rlim_cur =
        limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= kStackForArguments ? kStackForArguments : limit.rlim_max;
    setrlimit(RLIMIT_STACK, &limit);
}

} // namespace

ChildResult RunChild(const std::string& program, const std::vector<std::string>& argv, const std::string& workingDir,
                     const std::string& stdoutPath, const std::string& stderrPath) {
    ChildResult result;
    RaiseStackLimit();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // args borrows the strings of argv, which must stay unchanged until the spawn; the extra slot
    // holds the null that ends the list.
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!stdoutPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (!stderrPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    // File actions run in the order added, so relative output paths are opened from our folder,
    // before the change to workingDir. The exec comes last: a relative program path is looked up
    // from workingDir.
    if (!workingDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    }

    BenchClock clock;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0) {
        result.error = std::strerror(spawned);
        return result;
    }
    result.started = true;
    int status = 0;
    struct rusage usage {};
    // A signal caught while waiting ends wait4 with EINTR though the child still runs, so the wait
    // is repeated.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            result.error = std::strerror(errno);
            return result;
        }
    }
    result.seconds = clock.Seconds();
    result.maxRssKiB = usage.ru_maxrss;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (WIFSIGNALED(status)) {
        result.error = std::string("ended by signal ") + std::to_string(WTERMSIG(status));
    }
    return result;
}

ChildResult RunChildMeasured(const std::string& program, const std::vector<std::string>& argv,
                             const std::string& workingDir, const std::string& stdoutPath,
                             const std::string& stderrPath) {
    const std::string self = platform::GetExecutablePath();
    // The copy opens this path after changing to workingDir, while we read it from our own folder,
    // so with a workingDir given stdoutPath must be absolute.
    const std::string resultPath = stdoutPath + ".result";
    std::vector<std::string> wrapped{self, kMeasureChildOption, resultPath, program};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    ChildResult result = RunChild(self, wrapped, workingDir, stdoutPath, stderrPath);
    // This exit code is the copy's own; the program's is read from the file below.
    if (!result.started || result.exitCode != 0) {
        result.error = "the measuring copy failed: " + result.error;
        return result;
    }
    std::ifstream in(resultPath);
    int started = 0;
    in >> started >> result.exitCode >> result.seconds >> result.maxRssKiB;
    std::getline(in >> std::ws, result.error);
    result.started = started != 0;
    // After a normal run the error line is blank and the getline above fails, so a failed stream
    // counts as a missing result only when started is 0 as well.
    if (!in && result.error.empty() && !started) {
        result.error = "no result from the measuring copy";
    }
    return result;
}

int RunMeasuringChild(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        return 2;
    }
    const std::vector<std::string> argv(args.begin() + 2, args.end());
    const ChildResult result = RunChild(args[1], argv, "", "", "");
    std::ofstream out(args[0], std::ios::trunc);
    out << (result.started ? 1 : 0) << ' ' << result.exitCode << ' ' << result.seconds << ' ' << result.maxRssKiB
        << '\n'
        << result.error << '\n';
    return out ? 0 : 2;
}

} // namespace sorakin::bench
