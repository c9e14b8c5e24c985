// SPDX-License-Identifier: GPL-2.0-or-later
#include "restore/CRestoreLog.h"

#include "ini/IniText.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>
#include <string_view>
#include <vector>

namespace sorakin::restore {

namespace {

constexpr const char* kInfo = "info";
constexpr const char* kData = "data";
constexpr const char* kIndexKey = "nIndex";

using KeyWrite = journal::JournaledIniFile::KeyWrite;

bool StartsWithAt(const std::string& text, std::size_t pos, std::string_view token) {
    return text.compare(pos, token.size(), token) == 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "No<n>-" at the start of a key, any case: the number, and where the rest begins.
std::optional<int> EntryNumberOf(std::string_view key, std::size_t& rest) {
    if (key.size() < 4 || (key[0] != 'N' && key[0] != 'n') || (key[1] != 'O' && key[1] != 'o')) {
        return std::nullopt;
    }
    std::size_t end = 2;
    while (end < key.size() && IsDigit(key[end])) {
        ++end;
    }
    if (end == key.size() || key[end] != '-') {
        return std::nullopt;
    }
    rest = end + 1;
    return CRestoreLog::ParseNumber(key.substr(2, end - 2));
}

// Keys and values of one update, kept alive until it is written.
class WriteList {
public:
    void Set(std::string section, std::string key, std::string value) {
        Add(std::move(section), std::move(key), std::move(value));
    }
    void Remove(std::string section, std::string key) { Add(std::move(section), std::move(key), std::nullopt); }
    std::span<const KeyWrite> Writes() const { return m_writes; }

private:
    void Add(std::string section, std::string key, std::optional<std::string> value) {
        const std::string& s = m_texts.emplace_back(std::move(section));
        const std::string& k = m_texts.emplace_back(std::move(key));
        std::optional<std::string_view> v;
        if (value) {
            v = m_texts.emplace_back(std::move(*value));
        }
        m_writes.push_back(KeyWrite{s, k, v});
    }

    std::deque<std::string> m_texts; // a deque never moves what it holds
    std::vector<KeyWrite> m_writes;
};

} // namespace

CRestoreLog::CRestoreLog(const std::string& startFolder)
    : m_file(startFolder + "/" + kFileName), m_clock(platform::GetLocalTime) {
    RefreshIndex();
}

std::optional<int> CRestoreLog::ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<int>(value);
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

bool CRestoreLog::Recover() {
    const journal::RollbackJournal::Recovery recovery = m_file.Recover();
    if (recovery == journal::RollbackJournal::Recovery::Failed) {
        return false;
    }
    m_file.Refresh();
    if (recovery != journal::RollbackJournal::Recovery::Nothing) {
        // A job died: if it died before its first record, its entry number
        // leads to nothing. Give the number back.
        const std::optional<std::string_view> raw = m_file.Find(kInfo, kIndexKey);
        const std::optional<int> n = raw ? ParseNumber(*raw) : std::nullopt;
        if (n && *n > 0 && IsEmptyEntry(*n)) {
            const std::string index = std::to_string(*n - 1);
            const KeyWrite write{kInfo, kIndexKey, std::string_view(index)};
            if (!UpdateEntry(0, std::span<const KeyWrite>(&write, 1), true) || !m_file.Sync()) {
                return false;
            }
        }
    }
    RefreshIndex();
    return true;
}

std::string CRestoreLog::WriteErrorSubject() const {
    if (const std::optional<journal::JournalStop>& stop = Stop()) {
        return Path() + " (" + stop->Text() + ")";
    }
    return Path();
}

int CRestoreLog::HighestRecord(int n) const {
    int highest = -1;
    m_file.ForEachKey(kData, [&](std::string_view key) {
        std::size_t rest = 0;
        if (EntryNumberOf(key, rest) != n) {
            return;
        }
        std::string_view tail = key.substr(rest);
        const std::size_t dash = tail.find('-');
        if (dash == std::string_view::npos) {
            return;
        }
        const std::string_view name = tail.substr(dash + 1);
        if (!ini::EqualsIgnoreCase(name, "Path") && !ini::EqualsIgnoreCase(name, "Type") &&
            !ini::EqualsIgnoreCase(name, "Data")) {
            return;
        }
        if (auto i = ParseNumber(tail.substr(0, dash))) {
            highest = std::max(highest, *i);
        }
    });
    return highest;
}

bool CRestoreLog::KeysOutsideData(int n) const {
    int inData = 0;
    m_file.ForEachKey(kData, [&](std::string_view key) {
        std::size_t rest = 0;
        if (EntryNumberOf(key, rest) == n) {
            ++inData;
        }
    });
    int inFile = 0;
    const std::string prefix = "No" + std::to_string(n) + "-";
    const std::string& bytes = m_file.Bytes();
    for (std::size_t at = bytes.find(prefix); at != std::string::npos; at = bytes.find(prefix, at + 1)) {
        if (at == 0 || bytes[at - 1] == '\n') {
            ++inFile;
        }
    }
    return inFile > inData;
}

bool CRestoreLog::IsEmptyEntry(int n) const {
    return !m_file.Find(kData, CountKey(n)) && !m_file.Find(kData, DateKey(n)) && HighestRecord(n) < 0 &&
           !KeysOutsideData(n);
}

int CRestoreLog::HighestLiveEntry(int above) const {
    // No key names an entry above: nothing to look for (the common case, and
    // a scan of a log of years costs tens of milliseconds).
    if (m_boundVersion == m_file.Version() && m_entryBound <= above) {
        return 0;
    }
    std::set<int> numbers;
    int highest = 0;
    m_file.ForEachKey(kData, [&](std::string_view key) {
        std::size_t rest = 0;
        if (auto n = EntryNumberOf(key, rest)) {
            highest = std::max(highest, *n);
            if (*n > above) {
                numbers.insert(*n);
            }
        }
    });
    m_entryBound = highest;
    m_boundVersion = m_file.Version();
    // Keys that no longer read as a count, a date or a record (a changed
    // name) do not make a job.
    const auto live = std::find_if(numbers.rbegin(), numbers.rend(), [this](int n) { return !IsEmptyEntry(n); });
    return live == numbers.rend() ? 0 : *live;
}

bool CRestoreLog::UpdateEntry(int n, std::span<const KeyWrite> writes, bool refreshed) {
    if (!refreshed) {
        m_file.Refresh();
    }
    const bool boundHolds = m_boundVersion == m_file.Version();
    const bool ok = m_file.Update(writes, false);
    // Taken as it was just now, the copy changed only by these writes (a
    // failed one makes the file be read again, and the bound with it).
    if (ok && boundHolds) {
        m_entryBound = std::max(m_entryBound, n);
        m_boundVersion = m_file.Version();
    }
    return ok;
}

CRestoreLog::Entry CRestoreLog::ReadIndex() const {
    Entry entry;
    const std::optional<std::string_view> raw = m_file.Find(kInfo, kIndexKey);
    const int number = (raw ? ParseNumber(*raw) : std::nullopt).value_or(-1); // -1: none readable
    // A number that leads to no key at all says more than the log holds.
    const bool leads = number == 0 || (number > 0 && !IsEmptyEntry(number));
    // Entry numbers only grow: a job above the number (0 included) is newer
    // than the number says.
    const int newer = HighestLiveEntry(leads ? number : 0);
    if (leads && newer == 0) {
        entry.number = number;
        return entry;
    }
    // No number that can be trusted: the newest entry is the highest one the log holds.
    entry.number = newer;
    if (entry.number > 0 || number > 0) {
        entry.damagedIndex = raw ? std::string(*raw) : std::string();
    }
    return entry;
}

void CRestoreLog::RefreshIndex() {
    m_file.Refresh();
    m_index = ReadIndex().number;
}

bool CRestoreLog::HasEntry() {
    RefreshIndex();
    return m_index != 0;
}

CRestoreLog::Entry CRestoreLog::NewestEntry() {
    m_file.Refresh();
    Entry entry = ReadIndex();
    m_index = entry.number;
    if (entry.number == 0) {
        return entry;
    }
    const int present = HighestRecord(entry.number) + 1;
    const std::optional<std::string_view> raw = m_file.Find(kData, CountKey(entry.number));
    const std::optional<int> count = raw ? ParseNumber(*raw) : std::nullopt;
    // Every update writes the count with the records: a count that differs
    // from the records present is damaged, and so is a record beyond it.
    if (count && *count == present) {
        entry.count = *count;
    } else if (raw || present > 0 || KeysOutsideData(entry.number)) {

        // A count the keys do not bear out: the records present are what there is.
        entry.damagedCount = raw ? std::string(*raw) : std::string();
        entry.count = present;
    }
    return entry;
}

CRestoreLog::Record CRestoreLog::ReadRecord(int n, int i) const {
    Record record;
    const std::string keys[] = {PathKey(n, i), TypeKey(n, i), DataKey(n, i)};
    std::string* values[] = {&record.path, &record.type, &record.data};
    for (int k = 0; k < 3; ++k) {
        const std::optional<std::string_view> value = m_file.Find(kData, keys[k]);
        // Every record holds a path, a type and a name or old value: an empty one was lost.
        if (!value || value->empty()) {
            record.missingKey = keys[k];
            return record;
        }
        values[k]->assign(*value);
    }
    record.data = UnescapeData(record.data);
    return record;
}

std::string CRestoreLog::FormatDate(const platform::LocalTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%d年%d月%d日%d時%d分%d秒", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

std::optional<platform::LocalTime> CRestoreLog::ParseDate(std::string_view text) {
    const std::string copy(text);
    platform::LocalTime t;
    if (std::sscanf(copy.c_str(), "%d年%d月%d日%d時%d分%d秒", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second) != 6) {
        return std::nullopt;
    }
    // Exactly as written: no blanks, signs, leading zeros or text after it.
    if (FormatDate(t) != copy) {
        return std::nullopt;
    }
    const bool inRange = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
                         t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 60;
    return inRange ? std::optional<platform::LocalTime>(t) : std::nullopt;
}

std::optional<std::string> CRestoreLog::DateOf(int n) const {
    const std::optional<std::string_view> date = m_file.Find(kData, DateKey(n));
    if (!date || date->empty()) {
        return std::nullopt;
    }
    return std::string(*date);
}

bool CRestoreLog::BeginEntry() {
    RefreshIndex();
    m_index += 1;
    const std::string index = std::to_string(m_index);
    const KeyWrite write{kInfo, kIndexKey, std::string_view(index)};
    // When this write fails the first record writes the number again.
    m_indexPending = !UpdateEntry(0, std::span<const KeyWrite>(&write, 1), true);
    m_count = 0;
    m_datePending = true;
    return !m_indexPending;
}

bool CRestoreLog::RecordChange(const std::string& path, const std::string& type, const std::string& data) {
    const Change change{path, type, data};
    return RecordChanges(std::span<const Change>(&change, 1));
}

bool CRestoreLog::RecordChanges(std::span<const Change> changes) {
    if (changes.empty()) {
        return true;
    }
    m_file.Refresh();
    const int n = m_index;
    const int i = m_count;
    WriteList list;
    // The number is written again when it could not be written before, or when
    // the log was deleted or replaced while the job runs: records that no entry
    // number leads to could never be restored.
    const std::optional<std::string_view> index = m_file.Find(kInfo, kIndexKey);
    if (m_indexPending || !index || ParseNumber(*index) != n) {
        list.Set(kInfo, kIndexKey, std::to_string(n));
    }
    // The date (of the first record) and the count follow the entry's
    // records: taken away and written again after the new ones, they and the
    // records are one stretch at the end of the file, and so one write.
    const std::string date = m_datePending ? FormatDate(m_clock()) : m_entryDate;
    list.Remove(kData, DateKey(n));
    list.Remove(kData, CountKey(n));
    int j = i;
    for (const Change& change : changes) {
        list.Set(kData, PathKey(n, j), change.path);
        list.Set(kData, TypeKey(n, j), change.type);
        list.Set(kData, DataKey(n, j), EscapeData(change.data));
        ++j;
    }
    list.Set(kData, DateKey(n), date);
    list.Set(kData, CountKey(n), std::to_string(j));
    if (!UpdateEntry(n, list.Writes(), true)) {
        return false;
    }
    m_entryDate = date;
    m_indexPending = false;
    m_datePending = false;
    m_count = j;
    return true;
}

bool CRestoreLog::ReplaceLastData(const std::string& data) {
    if (m_count == 0) {
        return false;
    }
    WriteList list;
    list.Set(kData, DataKey(m_index, m_count - 1), EscapeData(data));
    return UpdateEntry(m_index, list.Writes());
}

bool CRestoreLog::DropRecordsFrom(int first) {
    if (first >= m_count) {
        return true;
    }
    const int n = m_index;
    WriteList list;
    if (first == 0) {
        list.Remove(kData, CountKey(n));
        list.Remove(kData, DateKey(n));
    } else {
        list.Set(kData, CountKey(n), std::to_string(first));
    }
    for (int i = first; i < m_count; ++i) {
        list.Remove(kData, PathKey(n, i));
        list.Remove(kData, TypeKey(n, i));
        list.Remove(kData, DataKey(n, i));
    }
    if (!UpdateEntry(n, list.Writes())) {
        return false;
    }
    m_count = first;
    m_datePending = m_datePending || first == 0;
    return true;
}

bool CRestoreLog::PopEntry() {
    m_index -= 1;
    if (m_indexPending) {
        // The entry's number never reached the file: the file is already right.
        m_indexPending = false;
        return true;
    }
    WriteList list;
    list.Set(kInfo, kIndexKey, std::to_string(m_index));
    return UpdateEntry(0, list.Writes());
}

bool CRestoreLog::RemoveRecord(int n, int i) {
    return RemoveRecords(n, i, i + 1);
}

bool CRestoreLog::RemoveRecords(int n, int first, int end) {
    WriteList list;
    list.Set(kData, CountKey(n), std::to_string(first));
    for (int i = first; i < end; ++i) {
        list.Remove(kData, PathKey(n, i));
        list.Remove(kData, TypeKey(n, i));
        list.Remove(kData, DataKey(n, i));
    }
    return UpdateEntry(n, list.Writes());
}

bool CRestoreLog::KeepRecords(int n, int count) {
    WriteList list;
    list.Set(kData, CountKey(n), std::to_string(count));
    return UpdateEntry(n, list.Writes());
}

bool CRestoreLog::RemoveEntry(int n) {
    WriteList list;
    list.Remove(kData, CountKey(n));
    list.Remove(kData, DateKey(n));
    list.Set(kInfo, kIndexKey, std::to_string(n - 1));
    if (!UpdateEntry(n, list.Writes())) {
        return false;
    }
    m_index = n - 1;
    return true;
}

bool CRestoreLog::DeleteLog() {
    if (!m_file.Delete()) {
        return false;
    }
    m_index = 0;
    m_count = 0;
    m_indexPending = false;
    return true;
}

} // namespace sorakin::restore
