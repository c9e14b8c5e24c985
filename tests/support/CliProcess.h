// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs the built sorakin-cli as a child process and collects what it did.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sorakin::test {

struct CliRun {
    int exitCode = -1; // 1000 + the signal for a child a signal ended
    int signal = 0;    // the signal that ended the child, 0 when it exited
    bool timedOut = false;
    std::string out;
    std::string err;
};

struct CliLaunch {
    // Replace (value) or remove (nullopt) variables of this process's environment.
    std::map<std::string, std::optional<std::string>> env;
    std::string input;      // standard input, from a file
    std::string workingDir; // empty: this process's
    // Standard output is a pipe whose reader has gone before the child starts.
    bool stdoutReaderGone = false;
    // Standard output goes to this file (/dev/full) instead; CliRun::out stays empty.
    std::string stdoutPath;
    // 0: none. Past it the child's process group is killed with SIGKILL and
    // CliRun::timedOut is set.
    int timeoutSeconds = 0;
    // 0: all. Else how many bytes of each of out and err RunCliProcess keeps,
    // for a child that may write without end.
    std::size_t outputLimit = 0;
};

// Path of the sorakin-cli program under test.
std::string CliProgram();

// The child runs in a session of its own, without a controlling terminal, so
// that a question can never reach the terminal of the person running the tests.
CliRun RunCliProcess(const std::vector<std::string>& args, const CliLaunch& launch = {});

// The child's standard output and error are a new pseudo terminal, which is
// its controlling terminal; its standard input too when stdinOnTerminal, else
// launch.input from a file. typed is written to the terminal before the child
// reads it. Everything the terminal shows (output, echo) comes back in out.
CliRun RunCliOnTerminal(const std::vector<std::string>& args, const std::string& typed, bool stdinOnTerminal,
                        const CliLaunch& launch);

} // namespace sorakin::test
