/*
 * Reads and writes single values of INI files through the one shared ProfileStore. Section and key
 * names are trimmed of blanks before they reach the store, so reads and writes agree on the name.
 * Reads put the default in place of a missing value, and writes are refused before the store is
 * touched when a name or value could not stand in the file.
 */
#include "platform/Profile.h"

#include "platform/IniText.h"
#include "platform/ProfileStore.h"

namespace sorakin::platform {

namespace {

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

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
    // Only a missing or empty value gives the default; one that is there but holds no number, such
    // as "abc", goes to ParseInt and gives 0.
    if (!value || value->empty()) {
        return defaultValue;
    }
    return ini::ParseInt(*value);
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) {
    // A line break in any of them would split the line, so nothing could read it back.
    if (HasLineBreak(section) || HasLineBreak(key) || (value && HasLineBreak(*value))) {
        return false;
    }
    std::string_view trimmedSection = ini::TrimBlanks(section);
    std::string_view trimmedKey = ini::TrimBlanks(key);
    // Checked after trimming, because the trimmed names are the ones handed to the store.
    if (!ini::IsWritableSectionName(trimmedSection) || !ini::IsWritableKeyName(trimmedKey)) {
        return false;
    }
    return ini::ProfileStore::Instance().Write(file, trimmedSection, trimmedKey, value);
}

void ForgetProfile(const std::string& file) {
    ini::ProfileStore::Instance().Forget(file);
}

} // namespace sorakin::platform
