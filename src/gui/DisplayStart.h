// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Starting the window without a display. Qt ends the process with an abort
// when its platform cannot start; the desktop program ends instead with one
// line on standard error and status 1.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorakin::gui {

using EnvironmentValue = std::function<std::optional<std::string>(const std::string&)>;

// False when Qt can only fail: no platform is named (QT_QPA_PLATFORM or
// -platform NAME among the raw arguments), no display either (-display NAME,
// DISPLAY or WAYLAND_DISPLAY).
bool DisplayMayOpen(const std::vector<std::string>& arguments, const EnvironmentValue& environment);

// The line for a program that found no display: reason says why.
std::string NoDisplayLine(const std::string& reason);

// While it lives, a fatal message of Qt (its platform could not start: a
// display that does not answer, a platform that is not there) writes
// NoDisplayLine, with the first thing Qt said as the reason, and ends the
// program with status 1. Qt's other messages are held back until then, and
// passed on to the handler that was there before when Qt has started.
class QtStartGuard {
public:
    QtStartGuard();
    ~QtStartGuard();
    QtStartGuard(const QtStartGuard&) = delete;
    QtStartGuard& operator=(const QtStartGuard&) = delete;
};

} // namespace sorakin::gui
