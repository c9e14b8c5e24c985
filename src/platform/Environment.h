// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Process environment and local time.

#include <optional>
#include <string>

namespace sorakin::platform {

std::optional<std::string> GetEnv(const std::string& name);
// Main thread only, before any worker runs.
bool SetEnv(const std::string& name, const std::string& value);
// Removes the variable (unsetenv); main thread only, like SetEnv.
bool UnsetEnv(const std::string& name);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime GetLocalTime();

bool IsTerminal(int fd);

} // namespace sorakin::platform
