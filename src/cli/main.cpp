// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin-cli: the command-line front end on the core of the desktop program.

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "cli/StandardOutput.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
    // A reader that goes away (a pager, "| head") must not end the process
    // between a rename and its log record; output then just stops.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    sorakin::cli::FdOutputBuffer outBuffer(1);
    std::ostream out(&outBuffer);
    // What was written comes out before a question is read.
    std::cin.tie(&out);
    sorakin::cli::CliIo io{std::cin,
                           out,
                           std::cerr,
                           sorakin::platform::IsTerminal(0),
                           sorakin::platform::IsTerminal(2),
                           [](const std::string& name) { return sorakin::platform::GetEnv(name); },
                           sorakin::platform::GetCurrentDir()};
    const int status = sorakin::cli::RunCli(args, io);
    out.flush();
    std::cin.tie(nullptr); // out ends with main
    return sorakin::cli::StatusAfterOutput(status, outBuffer.FirstError(), std::cerr);
}
