#include "restore/CRestoreLog.h"

#include "app/UserInterface.h"
#include "platform/FileSystem.h"
#include "platform/Profile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace sorakin {

namespace {

constexpr const char* kInfo = "info";
constexpr const char* kData = "data";
constexpr const char* kIndexKey = "nIndex";

std::string FormatDate(const platform::LocalTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%d年%d月%d日%d時%d分%d秒", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

bool StartsWithAt(const std::string& text, std::size_t pos, std::string_view token) {
    return text.compare(pos, token.size(), token) == 0;
}

} // namespace

CRestoreLog::CRestoreLog(const std::string& startFolder, IUserInterface& ui)
    : m_path(startFolder + "/" + kFileName), m_ui(ui), m_clock(platform::GetLocalTime) {
    m_index = ReadIndex();
}

int CRestoreLog::ReadIndex() const {
    // Below 0 only in a log edited by hand: no entry, so that the next job starts at 1.
    return std::max(0, ReadInt(kInfo, kIndexKey, 0));
}

std::string CRestoreLog::CountKey(int n) {
    return "No" + std::to_string(n) + "-Count";
}
std::string CRestoreLog::DateKey(int n) {
    return "No" + std::to_string(n) + "-Date";
}
std::string CRestoreLog::PathKey(int n, int i) {
    return "No" + std::to_string(n) + "-" + std::to_string(i) + "-Path";
}
std::string CRestoreLog::TypeKey(int n, int i) {
    return "No" + std::to_string(n) + "-" + std::to_string(i) + "-Type";
}
std::string CRestoreLog::DataKey(int n, int i) {
    return "No" + std::to_string(n) + "-" + std::to_string(i) + "-Data";
}

std::string CRestoreLog::TagType(const std::string& field) {
    if (IsRenameType(field)) {
        return kTagTypePrefix + field;
    }
    return field;
}

std::string CRestoreLog::FieldOfTagType(const std::string& type) {
    if (IsRenameType(type)) {
        return std::string();
    }
    std::string_view prefix(kTagTypePrefix);
    if (type.compare(0, prefix.size(), prefix) == 0) {
        return type.substr(prefix.size());
    }
    return type;
}

std::string CRestoreLog::EscapeData(const std::string& data) {
    std::string out;
    out.reserve(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        char c = data[i];
        if (c == '\r') {
            out += "%CR%";
        } else if (c == '\n') {
            out += "%LF%";
        } else if (c == '%' && (StartsWithAt(data, i + 1, "CR%") || StartsWithAt(data, i + 1, "LF%") ||
                                StartsWithAt(data, i + 1, "PC%"))) {
            out += "%PC%";
        } else {
            out += c;
        }
    }
    return out;
}

std::string CRestoreLog::UnescapeData(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (StartsWithAt(text, i, "%CR%")) {
            out += '\r';
            i += 4;
        } else if (StartsWithAt(text, i, "%LF%")) {
            out += '\n';
            i += 4;
        } else if (StartsWithAt(text, i, "%PC%")) {
            out += '%';
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string CRestoreLog::ReadText(const std::string& section, const std::string& key, const std::string& def) const {
    return platform::GetProfileString(m_path, section, key, def);
}

int CRestoreLog::ReadInt(const std::string& section, const std::string& key, int def) const {
    return platform::GetProfileInt(m_path, section, key, def);
}

bool CRestoreLog::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteText(section, key, std::to_string(value));
}

bool CRestoreLog::WriteText(const std::string& section, const std::string& key, const std::string& value) {
    return platform::WriteProfileString(m_path, section, key, std::string_view(value));
}

bool CRestoreLog::RemoveKey(const std::string& section, const std::string& key) {
    return platform::WriteProfileString(m_path, section, key, std::nullopt);
}

void CRestoreLog::RefreshIndex() {
    m_index = ReadIndex();
}

int CRestoreLog::BeginEntry() {
    RefreshIndex();
    m_index += 1;
    // When this write fails the first record writes the number again.
    m_indexPending = !WriteInt(kInfo, kIndexKey, m_index);
    m_count = 0;
    m_datePending = true;
    return 0;
}

bool CRestoreLog::RecordChange(const std::string& path, const std::string& type, const std::string& data) {
    const int n = m_index;
    const int i = m_count;
    // The number is written again when it could not be written before, or when
    // the log was deleted or replaced while the job runs: records that no entry
    // number leads to could never be restored.
    if (m_indexPending || ReadInt(kInfo, kIndexKey, 0) != n) {
        if (!WriteInt(kInfo, kIndexKey, n)) {
            return false;
        }
        m_indexPending = false;
    }
    // The record's keys go to the file together (one open of the log, not five),
    // each still on disk before the next is written.
    const std::string countKey = CountKey(n);
    const std::string count = std::to_string(i + 1);
    const std::string dateKey = DateKey(n);
    const std::string date = m_datePending ? FormatDate(m_clock()) : std::string();
    const std::string pathKey = PathKey(n, i);
    const std::string typeKey = TypeKey(n, i);
    const std::string dataKey = DataKey(n, i);
    const std::string escaped = EscapeData(data);
    std::vector<platform::ProfileWrite> writes{{countKey, count}};
    if (m_datePending) {
        writes.push_back({dateKey, date});
    }
    writes.push_back({pathKey, path});
    writes.push_back({typeKey, type});
    writes.push_back({dataKey, escaped});
    const std::size_t done = platform::WriteProfileStrings(m_path, kData, writes);
    if (m_datePending && done >= 2) {
        m_datePending = false;
    }
    if (done != writes.size()) {
        // Keep the entry's count at the records that are complete.
        WriteInt(kData, CountKey(n), i);
        return false;
    }
    m_count = i + 1;
    return true;
}

int CRestoreLog::PopEntry() {
    m_index -= 1;
    if (m_indexPending) {
        // The entry's number never reached the file: the file is already right.
        m_indexPending = false;
    } else {
        WriteInt(kInfo, kIndexKey, m_index);
    }
    return 0;
}

bool CRestoreLog::HasEntry() const {
    return ReadIndex() != 0;
}

int CRestoreLog::GetSummary(std::string& out) {
    RefreshIndex();
    const int n = m_index;
    out = ReadText(kData, DateKey(n), "Error");
    out += "\n\n";
    out += "パス：";
    out += ReadText(kData, PathKey(n, 0), "Error");
    out += "\n\n";
    int count = ReadInt(kData, CountKey(n), 0);
    if (count >= 2) {
        char text[64];
        std::snprintf(text, sizeof text, "   ...以降%d箇所の変更", count);
        out += text;
    }
    return n;
}

int CRestoreLog::DeleteLog() {
    if (!platform::DeleteFile(m_path)) {
        return 0;
    }
    platform::ForgetProfile(m_path);
    m_index = 0;
    m_count = 0;
    m_indexPending = false;
    return 1;
}

void CRestoreLog::UpdateRestoreControls() {
    m_ui.SetRestoreControlsEnabled(HasEntry());
}

} // namespace sorakin
