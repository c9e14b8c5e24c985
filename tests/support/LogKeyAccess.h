// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Single keys of a restore log, read and written past the log's own rules:
// for tests that look at the file's keys, damage them, or date entries.

#include <string>

#include "restore/CRestoreLog.h"

namespace sorakin::restore {

class LogKeyAccess {
public:
    explicit LogKeyAccess(CRestoreLog& log) : m_log(log) {}

    std::string ReadText(const std::string& section, const std::string& key, const std::string& def);
    int ReadInt(const std::string& section, const std::string& key, int def);
    bool WriteText(const std::string& section, const std::string& key, const std::string& value);
    bool RemoveKey(const std::string& section, const std::string& key);
    // The clock that dates an entry's first record.
    void SetClock(CRestoreLog::Clock clock);

private:
    CRestoreLog& m_log;
};

} // namespace sorakin::restore
