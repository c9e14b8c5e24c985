// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin: the desktop program. The start folder is the current directory, or
// for an installed program the user's start folder (see InstalledStartFolder).
// Files and folders on the command line are converted as if dropped.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>

#include "app/InstalledStartFolder.h"
#include "gui/CDesktopProgram.h"
#include "gui/CTerminationWatcher.h"
#include "gui/CommandLine.h"
#include "gui/DisplayStart.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "text/DictionaryEnvironment.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// The folder the program keeps its files in, made current; empty when an
// installed program cannot make its own.
std::string PrepareStartFolder(const std::string& currentFolder) {
    if (!sorakin::app::InstalledShareFolder(sorakin::platform::GetExecutableDir())) {
        return currentFolder;
    }
    const auto folder =
        sorakin::app::UserStartFolder([](const std::string& name) { return sorakin::platform::GetEnv(name); });
    if (!folder || !sorakin::app::LayOutStartFolder(*folder, "/usr/share/kakasi") ||
        !sorakin::platform::SetCurrentDir(*folder)) {
        std::cerr << "sorakin: cannot make the start folder " << folder.value_or("(no HOME)") << '\n';
        return std::string();
    }
    return *folder;
}

} // namespace

int main(int argc, char** argv) {
    using sorakin::gui::CommandLine;
    const std::vector<std::string> arguments = Arguments(argc, argv);
    switch (sorakin::gui::InformationWanted(arguments)) {
    case CommandLine::Action::Help:
        std::cout << sorakin::gui::HelpText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << sorakin::gui::VersionText();
        return 0;
    default:
        break;
    }
    // The command line is read before Qt starts, so that a wrong option is
    // answered with or without a display.
    const std::string currentFolder = sorakin::platform::GetCurrentDir();
    const CommandLine commandLine =
        sorakin::gui::ParseCommandLine(sorakin::gui::WithoutQtOptions(arguments), currentFolder);
    if (commandLine.action == CommandLine::Action::Error) {
        std::cerr << "sorakin: unknown option " << commandLine.unknownOption << " (sorakin --help lists them)\n";
        return 2;
    }
    if (!sorakin::gui::DisplayMayOpen(arguments, sorakin::platform::GetEnv)) {
        std::cerr << sorakin::gui::NoDisplayLine("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }

    std::optional<QApplication> started;
    {
        const sorakin::gui::QtStartGuard guard;
        started.emplace(argc, argv);
    }
    QApplication& application = *started;
    sorakin::gui::CDesktopProgram::SetUpApplication(application);

    const std::string startFolder = PrepareStartFolder(currentFolder);
    if (startFolder.empty()) {
        return 1;
    }
    // KAKASI is pointed at the start folder's dictionaries here, in this
    // process, before anything loads it: the window's own check then finds the
    // environment set and does not restart the program, so the process the
    // desktop started (and told of the start-up) is the window's, and no path
    // given to convert is lost with a first instance.
    sorakin::text::SetUpDictionaryEnvironment(startFolder);

    sorakin::gui::CDesktopProgram program(startFolder);
    QObject::connect(&program.MainWindow(), &sorakin::gui::CMainWindow::ended, &application, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    sorakin::gui::CTerminationWatcher watcher(&program.MainWindow());
    program.Start();
    program.ConvertAtStart(commandLine.paths);
    return QApplication::exec();
}
