// SPDX-License-Identifier: GPL-2.0-or-later
// Runs one registered test class (first argument) or all of them.
#include <cstdio>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CDesktopProgram.h"

namespace sorakin::guitest {

std::map<std::string, TestFactory>& Registry() {
    static std::map<std::string, TestFactory> registry;
    return registry;
}

} // namespace sorakin::guitest

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The converter uses the system's dictionaries unless a test sets up its own.
    qunsetenv("KANWADICTPATH");
    qunsetenv("ITAIJIDICTPATH");
    // The tests expect the Japanese interface whatever the developer's desktop
    // speaks; a test of the English one sets it in sorakin.ini.
    qputenv("LANGUAGE", "ja");
    QApplication application(argc, argv);
    sorakin::gui::CDesktopProgram::SetUpApplication(application);
    sorakin::guitest::InstallTestHooks();

    auto& registry = sorakin::guitest::Registry();
    std::vector<char*> arguments(argv, argv + argc);
    std::vector<std::string> selected;
    if (argc > 1 && registry.count(argv[1]) != 0) {
        selected.emplace_back(argv[1]);
        arguments.erase(arguments.begin() + 1);
    } else {
        for (const auto& entry : registry) {
            selected.push_back(entry.first);
        }
    }
    int failures = 0;
    for (const std::string& name : selected) {
        std::unique_ptr<QObject> test = registry[name]();
        failures += QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
    }
    return failures == 0 ? 0 : 1;
}
