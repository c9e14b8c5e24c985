// SPDX-License-Identifier: GPL-2.0-or-later
#include "ini/Profile.h"

#include "ini/IniText.h"
#include "ini/ProfileStore.h"

#include <vector>

namespace sorakin::ini {

namespace {

// Gives callers plain functions to read and write profile values, passing the work on to the one
// shared ProfileStore. Names are trimmed here before they reach the store. Writes are checked here
// first, and a single write is a group of one, so both forms follow the same rules. Line breaks
// are looked for in the untrimmed names, because trimming would drop one at an edge and let the
// name pass.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// Only trailing blanks are cut from the default; leading ones stay, and a quote behind them is
// then not stripped.
std::string GetProfileString(const std::string& file, std::string_view section, std::string_view key,
                             std::string_view defaultValue) {
    std::optional<std::string> value =
        ini::ProfileStore::Instance().Read(file, ini::TrimBlanks(section), ini::TrimBlanks(key));
    if (value) {
        return *value;
    }
    // The default goes through the same quote stripping as a stored value.
    return std::string(ini::StripQuotes(ini::TrimRightBlanks(defaultValue)));
}

int GetProfileInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue) {
    std::optional<std::string> value =
        ini::ProfileStore::Instance().Read(file, ini::TrimBlanks(section), ini::TrimBlanks(key));
    // A key that is there but empty counts as missing, whereas text without digits goes to
    // ParseInt and gives 0.
    if (!value || value->empty()) {
        return defaultValue;
    }
    return ini::ParseInt(*value);
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
    const ProfileWrite write{key, value};
    return WriteProfileStrings(file, section, std::span<const ProfileWrite>(&write, 1)) == 1;
}

std::size_t WriteProfileStrings(const std::string& file, std::string_view section,
                                std::span<const ProfileWrite> writes) {
    // A line break in any name or value would split the line, so nothing could read it back.
    if (HasLineBreak(section)) {
        return 0;
    }
    std::string_view trimmedSection = ini::TrimBlanks(section);
    if (!ini::IsWritableSectionName(trimmedSection)) {
        return 0;
    }
    // Holds views into the caller's strings, which must stay alive until the store returns.
    std::vector<ini::KeyWrite> checked;
    checked.reserve(writes.size());
    for (const ProfileWrite& write : writes) {
        std::string_view trimmedKey = ini::TrimBlanks(write.key);
        if (HasLineBreak(write.key) || (write.value && HasLineBreak(*write.value)) ||
            !ini::IsWritableKeyName(trimmedKey)) {
            break; // the writes before this one are still done
        }
        checked.push_back(ini::KeyWrite{trimmedKey, write.value});
    }
    // Reached with an empty group or when the first write is refused; the store is then not
    // called.
    if (checked.empty()) {
        return 0;
    }
    return ini::ProfileStore::Instance().Write(file, trimmedSection, checked);
}

void ForgetProfile(const std::string& file) {
    ini::ProfileStore::Instance().Forget(file);
}

} // namespace sorakin::ini
