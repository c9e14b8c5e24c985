// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/LogKeyAccess.h"

#include <optional>
#include <string_view>
#include <utility>

#include "ini/IniText.h"

namespace sorakin::restore {

// Reads and writes single keys directly on the log's m_file, and replaces its m_clock, without
// going through the log's own methods. A read refreshes the file before the lookup; a write is an
// update of one key followed by a sync, and succeeds only if both do.
std::string LogKeyAccess::ReadText(const std::string& section, const std::string& key, const std::string& def) {
    m_log.m_file.Refresh();
    const std::optional<std::string_view> value = m_log.m_file.Find(section, key);
    // Find gives a view, so the text is copied for the caller.
    return value ? std::string(*value) : def;
}

int LogKeyAccess::ReadInt(const std::string& section, const std::string& key, int def) {
    m_log.m_file.Refresh();
    const std::optional<std::string_view> value = m_log.m_file.Find(section, key);
    // An empty value counts as absent here, while ReadText returns it as it is.
    if (!value || value->empty()) {
        return def;
    }
    return ini::ParseInt(*value);
}

bool LogKeyAccess::WriteText(const std::string& section, const std::string& key, const std::string& value) {
    const journal::JournaledIniFile::KeyWrite write{section, key, std::string_view(value)};
    return m_log.m_file.Update({&write, 1}) && m_log.m_file.Sync();
}

bool LogKeyAccess::RemoveKey(const std::string& section, const std::string& key) {
    // The nullopt marks a removal; WriteText with "" passes a value that is present but empty.
    const journal::JournaledIniFile::KeyWrite write{section, key, std::nullopt};
    return m_log.m_file.Update({&write, 1}) && m_log.m_file.Sync();
}

void LogKeyAccess::SetClock(CRestoreLog::Clock clock) {
    m_log.m_clock = std::move(clock);
}

} // namespace sorakin::restore
