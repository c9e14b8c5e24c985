// sorakin-cli: the command-line front end on the core of the desktop program.

#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sorakin::cli::CliIo io{std::cin,
                           std::cout,
                           std::cerr,
                           sorakin::platform::IsTerminal(0),
                           sorakin::platform::IsTerminal(2),
                           [](const std::string& name) { return sorakin::platform::GetEnv(name); },
                           sorakin::platform::GetCurrentDir()};
    return sorakin::cli::RunCli(args, io);
}
