// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The commands of sorakin-cli: convert, restore and log.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/StartFolder.h"

namespace sorakin::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNotDone = 1;
inline constexpr int kExitUsage = 2;

struct CliIo {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    bool stdinIsTerminal = false;
    bool stderrIsTerminal = false;
    EnvironmentLookup getEnv;
    std::string currentDir;
};

// args without the program name; returns the exit status.
int RunCli(const std::vector<std::string>& args, CliIo& io);

} // namespace sorakin::cli
