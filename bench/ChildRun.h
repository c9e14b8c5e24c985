// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs another program to its end and measures it: wall time and the peak
// resident memory the kernel counted for it (wait4's ru_maxrss).

#include <string>
#include <vector>

namespace sorakin::bench {

struct ChildResult {
    bool started = false;
    int exitCode = -1; // -1 when it did not end by exit
    double seconds = 0;
    long maxRssKiB = 0;
    std::string error;
};

// program gets argv (argv[0] included), runs in workingDir, its standard output
// and error written to the given files (an empty working folder or file name:
// ours). The argument strings of a long command line need a larger stack limit
// than the default 8 MiB gives (a quarter of it), so the child gets at least
// 64 MiB of stack limit.
//
// The kernel counts into a child's peak memory the memory of the process it was
// started from, up to its exec; so this one is only right for a small caller.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& argv, const std::string& workingDir,
                     const std::string& stdoutPath, const std::string& stderrPath);

// The same, started through a fresh copy of this benchmark program (small, so
// that the child's peak memory is its own): see RunMeasuringChild.
ChildResult RunChildMeasured(const std::string& program, const std::vector<std::string>& argv,
                             const std::string& workingDir, const std::string& stdoutPath,
                             const std::string& stderrPath);

// The fresh copy's side: args are RESULT_FILE PROGRAM ARGV...; runs the program
// in the current folder with our standard files and writes its result. Returns
// our exit status.
int RunMeasuringChild(const std::vector<std::string>& args);

// The option that makes the benchmark program a fresh copy of that kind.
inline constexpr const char* kMeasureChildOption = "--measure-child";

} // namespace sorakin::bench
