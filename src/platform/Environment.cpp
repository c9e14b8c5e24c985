// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/Environment.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace sorakin::platform {

// Wraps the C library calls for environment variables, local time and terminal checks, turning
// their null or failure answers into nullopt, false or an all-zero LocalTime. A variable set to
// nothing still comes back as a string, so callers can tell it from a missing one.
std::optional<std::string> GetEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

bool SetEnv(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) {
        return false;
    }
    return setenv(name.c_str(), value.c_str(), 1) == 0;
}

bool UnsetEnv(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) {
        return false;
    }
    return unsetenv(name.c_str()) == 0;
}

LocalTime GetLocalTime() {
    // localtime_r alone may keep a time zone read earlier; tzset picks up a changed TZ.
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    LocalTime result;
    if (localtime_r(&now, &parts) == nullptr) {
        return result;
    }
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become year 2024, month 1.
    result.year = parts.tm_year + 1900;
    result.month = parts.tm_mon + 1;
    result.day = parts.tm_mday;
    result.hour = parts.tm_hour;
    result.minute = parts.tm_min;
    result.second = parts.tm_sec;
    return result;
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

} // namespace sorakin::platform
