// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/CliProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "support/TempDir.h"

// Starts sorakin-cli with posix_spawn in a session of its own and collects its output and the way
// it ended in a CliRun. Both entry points prepare the child's standard streams as file actions,
// and Spawn adds the working directory, arguments and environment. RunCliProcess waits for the end
// and then reads output files, whereas RunCliOnTerminal reads the terminal while the child runs.
// SetEnd turns the wait status into the result.
extern char** environ;

namespace sorakin::test {

namespace {

// Goes through a map so that an override replaces the inherited value instead of adding a second
// entry of the same name. Splitting at the first equals sign keeps later ones in the value: A=b=c
// gives A and b=c.
std::vector<std::string> ChildEnvironment(const CliLaunch& launch) {
    std::map<std::string, std::string> vars;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        auto eq = text.find('=');
        if (eq != std::string::npos) {
            vars[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : launch.env) {
        if (value) {
            vars[name] = *value;
        } else {
            vars.erase(name);
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : vars) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// The pointers lead into the caller's strings, so the vector must stay alive and unchanged until
// posix_spawn returns. The closing null marks the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// posix_spawn with a new session and the given file actions; returns the pid.
pid_t Spawn(const std::vector<std::string>& args, const CliLaunch& launch, posix_spawn_file_actions_t& actions) {
    if (!launch.workingDir.empty()) {
        // File actions run in the order they were added. This one comes last, so relative paths
        // opened by the earlier actions still start from this process's directory.
        posix_spawn_file_actions_addchdir_np(&actions, launch.workingDir.c_str());
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The new session also makes the child's process group id equal its pid, which Kill relies on.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::vector<std::string> argv{CliProgram()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = ChildEnvironment(launch);
    auto argvPointers = Pointers(argv);
    auto envPointers = Pointers(envp);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so the result is tested rather than errno.
    const int error = posix_spawn(&pid, argv[0].c_str(), &actions, &attr, argvPointers.data(), envPointers.data());
    posix_spawnattr_destroy(&attr);
    if (error != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    return pid;
}

// The child leads a session, and so a process group, of its own.
void Kill(pid_t pid, int& status) {
    // A negative pid addresses the whole group, so helpers the child started in it end too. The
    // wait below then reaps the child and fills status with the kill signal.
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the child to end; with a time limit, kills it when the limit has
// passed. Returns whether it was killed so.
bool WaitFor(pid_t pid, int timeoutSeconds, int& status) {
    if (timeoutSeconds <= 0) {
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                throw std::runtime_error("lost the child process");
            }
        }
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        // With WNOHANG the result is 0 while the child still runs. Asking before looking at the
        // clock means that a child found to have ended is not reported as timed out, even when the
        // limit has just passed.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            return false;
        }
        if (ended < 0 && errno != EINTR) {
            throw std::runtime_error("lost the child process");
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            Kill(pid, status);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SetEnd(CliRun& run, int status) {
    // A normal exit code lies between 0 and 255, so the range from 1000 up is free for signals: a
    // child ended by signal 11 gets 1011.
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        return;
    }
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // A crash must never pass for one of the program's exit codes.
    run.exitCode = 1000 + run.signal;
}

// The whole file, or its first limit bytes when limit is not 0.
std::string ReadOutput(const TempDir& io, const std::string& name, std::size_t limit) {
    if (limit == 0) {
        return io.ReadFile(name);
    }
    std::ifstream in(io / name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + name);
    }
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Shrinks the buffer to what was really read: with a limit of 100 and a file of 40 bytes, 40
    // remain.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::string CliProgram() {
    const char* dir = std::getenv("SORAKIN_BIN_DIR");
    // The environment variable wins over the directory compiled in through the macro of the same
    // name.
    return std::string(dir != nullptr ? dir : SORAKIN_BIN_DIR) + "/sorakin-cli";
}

CliRun RunCliProcess(const std::vector<std::string>& args, const CliLaunch& launch) {
    TempDir io;
    io.WriteFile("in", launch.input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (io / "in").c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (launch.stdoutReaderGone) {
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        // With the only read end closed before the spawn, the child's first write to the pipe
        // already fails.
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    } else if (!launch.stdoutPath.empty()) {
        // Opened without O_CREAT, so the target must exist beforehand.
        posix_spawn_file_actions_addopen(&actions, 1, launch.stdoutPath.c_str(), O_WRONLY, 0);
    } else {
        // Output goes to a file because nobody reads while the child runs; a pipe could fill up
        // and block it for good.
        posix_spawn_file_actions_addopen(&actions, 1, (io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, (io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = Spawn(args, launch, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
    }
    // In these two cases the child wrote no out file, and ReadOutput throws for a missing one, so
    // an empty file takes its place.
    if (pipeEnds[1] >= 0 || !launch.stdoutPath.empty()) {
        io.WriteFile("out", "");
    }
    CliRun run;
    int status = 0;
    run.timedOut = WaitFor(pid, launch.timeoutSeconds, status);
    SetEnd(run, status);
    run.out = ReadOutput(io, "out", launch.outputLimit);
    run.err = ReadOutput(io, "err", launch.outputLimit);
    return run;
}

CliRun RunCliOnTerminal(const std::vector<std::string>& args, const std::string& typed, bool stdinOnTerminal,
                        const CliLaunch& launch) {
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        throw std::runtime_error("no pseudo terminal");
    }
    const std::string slavePath = ptsname(master);
    // Held open here too, so that the terminal keeps what is typed before the child opens it.
    const int slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    TempDir io;
    io.WriteFile("in", launch.input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Neither descriptor was opened with O_CLOEXEC, so the child has to drop its copies
    // explicitly.
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addclose(&actions, slave);
    // The first terminal a session leader opens becomes its controlling terminal.
    posix_spawn_file_actions_addopen(&actions, 1, slavePath.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (stdinOnTerminal) {
        posix_spawn_file_actions_adddup2(&actions, 1, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, (io / "in").c_str(), O_RDONLY, 0);
    }
    const pid_t pid = Spawn(args, launch, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (!typed.empty() && write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
        throw std::runtime_error("cannot type on the pseudo terminal");
    }
    CliRun run;
    char buffer[4096];
    int status = 0;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeoutSeconds);
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        // While the child lives, poll waits up to 50 ms, which also paces the exit check below.
        // Once it has ended, poll only asks for what is left.
        if (poll(&fd, 1, exited ? 0 : 50) > 0 && (fd.revents & POLLIN) != 0) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
        }
        // Leaves only after a further look at the terminal following the exit, so output written
        // just before the end is still collected. The slave held open here prevents a hangup, so
        // the end is recognised by waitpid and not by the terminal.
        if (exited) {
            break;
        }
        exited = waitpid(pid, &status, WNOHANG) == pid;
        if (!exited && launch.timeoutSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
            Kill(pid, status);
            run.timedOut = true;
            exited = true;
        }
    }
    close(slave);
    close(master);
    SetEnd(run, status);
    return run;
}

} // namespace sorakin::test
