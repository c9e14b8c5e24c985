// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CommandLine.h"

#include <array>
#include <filesystem>

#include "app/CApplication.h"

namespace sorakin::gui {

namespace {

// Reads the program's arguments as plain lists of strings; no function keeps state between calls.
// WithoutQtOptions and QtOptionValue share the option tables below and both step over the argument
// after an option that takes a value, so that value is not read as an option. ParseCommandLine
// needs the list WithoutQtOptions returns, because it answers an option it does not know with
// Error. InformationWanted takes the raw list instead and passes over what it does not know.
bool IsHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h";
}

// With "/m" as the current folder, "album/" becomes "/m/album".
std::string ItemPath(const std::string& argument, const std::string& currentFolder) {
    // operator/ keeps an absolute argument as it is.
    std::string path = (std::filesystem::path(currentFolder) / argument).string();
    // The size test leaves the root folder as "/" instead of an empty path.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Qt's options as QGuiApplication and QApplication take them: those that
// take the next argument as their value, and those that stand alone.
constexpr std::array kQtOptionsWithValue{
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin",  "-qwindowgeometry", "-geometry", "-qwindowtitle",
    "-title",    "-qwindowicon",        "-icon",          "-display", "-session",         "-style",    "-stylesheet",
};
constexpr std::array kQtOptionsAlone{"-reverse", "-testability", "-widgetcount", "-nograb", "-dograb", "-sync"};
// Options Qt takes with their value after "=".
constexpr std::array kQtOptionsJoined{"-style=", "-stylesheet=", "-qmljsdebugger="};

// Qt reads "--platform" as "-platform".
std::string QtSpelling(const std::string& argument) {
    // The separator "--" turns into "-", which is in none of the tables, so WithoutQtOptions keeps
    // it for ParseCommandLine.
    return argument.starts_with("--") ? argument.substr(1) : argument;
}

bool IsOneOf(const std::string& option, const auto& names) {
    for (const char* name : names) {
        if (option == name) {
            return true;
        }
    }
    return false;
}

// The "=" belongs to each prefix: "-style=x" matches here, while a bare "-style" is found in
// kQtOptionsWithValue.
bool IsJoinedQtOption(const std::string& option) {
    for (const char* prefix : kQtOptionsJoined) {
        if (option.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string option = QtSpelling(arguments[i]);
        if (IsOneOf(option, kQtOptionsWithValue)) {
            ++i; // its value
        } else if (!IsOneOf(option, kQtOptionsAlone) && !IsJoinedQtOption(option)) {
            // The argument is kept as it was typed; the one-dash spelling serves only for the
            // lookup.
            kept.push_back(arguments[i]);
        }
    }
    return kept;
}

std::string QtOptionValue(const std::vector<std::string>& arguments, const std::string& option) {
    std::string value;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = QtSpelling(arguments[i]);
        if (IsOneOf(name, kQtOptionsWithValue)) {
            // A later match overwrites an earlier one. The value is skipped for other options too:
            // in "-title -platform x", "-platform" is the title and gives no platform.
            if (i + 1 < arguments.size() && name == option) {
                value = arguments[i + 1];
            }
            ++i;
        }
    }
    return value;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& currentFolder) {
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // Only the first "--" is dropped; a second one is a path.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            if (IsHelp(argument)) {
                result.action = CommandLine::Action::Help;
            } else if (argument == "--version") {
                // Help stays when --version follows it, and replaces Version when it comes later.
                result.action =
                    result.action == CommandLine::Action::Help ? result.action : CommandLine::Action::Version;
            } else {
                // An unknown option ends the parse at once and overrides an earlier Help or
                // Version.
                result.action = CommandLine::Action::Error;
                result.unknownOption = argument;
                return result;
            }
        } else if (!argument.empty()) {
            result.paths.push_back(ItemPath(argument, currentFolder));
        }
    }
    return result;
}

CommandLine::Action InformationWanted(const std::vector<std::string>& arguments) {
    CommandLine::Action action = CommandLine::Action::Run;
    for (const std::string& argument : arguments) {
        if (argument == "--") {
            break;
        }
        // Help can return at once because it wins; Version must wait for the rest of the list.
        if (IsHelp(argument)) {
            return CommandLine::Action::Help;
        }
        if (argument == "--version") {
            action = CommandLine::Action::Version;
        }
    }
    return action;
}

std::string VersionText() {
    return std::string(app::CApplication::kProgramName) + " " + app::CApplication::kVersion + "\n";
}

std::string HelpText() {
    return "Usage: sorakin [OPTION]... [FILE|FOLDER]...\n"
           "Opens the Sorakin window. Files and folders given are converted as if they\n"
           "had been dropped on it: the same question first, the same undo log.\n"
           "The start folder is the current folder; an installed sorakin uses\n"
           "$SORAKIN_HOME, else ${XDG_DATA_HOME:-$HOME/.local/share}/sorakin, like sorakin-cli.\n"
           "\n"
           "  --help, -h   show this help and end\n"
           "  --version    show the version and end\n"
           "  --           every later argument is a file or folder\n"
           "\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are taken as well.\n";
}

} // namespace sorakin::gui
