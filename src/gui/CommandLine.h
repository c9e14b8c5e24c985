// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop program's command line: files and folders to convert as if they
// had been dropped on the window ("Open with Sorakin" in a file manager), and
// --version and --help, which are answered before any window is made.

#include <string>
#include <vector>

namespace sorakin::gui {

struct CommandLine {
    enum class Action { Run, Version, Help, Error };
    Action action = Action::Run;
    // Absolute, without trailing slashes, in the order given.
    std::vector<std::string> paths;
    // The argument that is not understood, for Action::Error.
    std::string unknownOption;
};

// arguments: without the program's name and without the options Qt has taken.
// An argument that starts with '-' is an option until "--"; every other
// argument, and everything after "--", is a path, made absolute against
// currentFolder. A path that does not exist is kept: the job reports it.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder);

// Whether the raw arguments (Qt's options still among them) ask for --version
// or --help: looked at before the display is opened, so that both work
// without one. Help wins when both are given.
CommandLine::Action InformationWanted(const std::vector<std::string>& arguments);

// The arguments as QApplication leaves them: without Qt's own options
// (-platform NAME, -style NAME, -reverse, ..., also written with two dashes)
// and their values. Read before Qt starts, so that an unknown option is
// answered without a display.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments);
// The value of the last of Qt's options named option ("-platform") among the
// raw arguments; empty when none.
std::string QtOptionValue(const std::vector<std::string>& arguments, const std::string& option);

std::string VersionText();
std::string HelpText();

} // namespace sorakin::gui
