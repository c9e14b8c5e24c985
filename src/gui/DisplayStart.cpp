// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/DisplayStart.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "gui/CommandLine.h"

namespace sorakin::gui {

namespace {

// A message of Qt held back while it starts.
struct HeldMessage {
    QtMsgType type;
    const char* file; // Qt's contexts point to static texts
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage> g_held;

bool IsSet(const EnvironmentValue& environment, const char* name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
}

void Pass(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

// Qt tells why its platform could not start in the messages before its fatal
// one ("could not connect to display :1"); the fatal one only says that it did not.
void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        g_held.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const QString reason = g_held.empty() ? text : g_held.front().text;
    const std::string line = NoDisplayLine(reason.section(QLatin1Char('\n'), 0, 0).toStdString());
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing is written yet at this point: no clean-up to wait for.
    std::_Exit(1);
}

} // namespace

bool DisplayMayOpen(const std::vector<std::string>& arguments, const EnvironmentValue& environment) {
    return IsSet(environment, "QT_QPA_PLATFORM") || !QtOptionValue(arguments, "-platform").empty() ||
           !QtOptionValue(arguments, "-display").empty() || IsSet(environment, "DISPLAY") ||
           IsSet(environment, "WAYLAND_DISPLAY");
}

std::string NoDisplayLine(const std::string& reason) {
    return "sorakin: cannot open a display: " + reason + " (sorakin-cli works without one)\n";
}

QtStartGuard::QtStartGuard() {
    g_held.clear();
    g_previousHandler = qInstallMessageHandler(HoldOrEnd);
}

QtStartGuard::~QtStartGuard() {
    qInstallMessageHandler(g_previousHandler);
    // Qt started: what it said on the way is shown as it would have been.
    for (const HeldMessage& held : g_held) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        Pass(held.type, context, held.text);
    }
    g_held.clear();
    g_previousHandler = nullptr;
}

} // namespace sorakin::gui
