#pragma once
// INI profile files with the rules of the Windows private-profile functions:
// names match without ASCII case, blanks around names and values are trimmed on
// read, one pair of surrounding quotes is stripped on read, a null value deletes
// the key, a new key goes at the end of its section, a new section at the end of
// the file, every other line keeps its bytes. Reads are never cut; writes are
// lossless (a value that would not read back unchanged is written quoted).
// Every write is on disk when the call returns. Safe to call from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace sorakin::platform {

std::string GetProfileString(const std::string& file, std::string_view section, std::string_view key,
                             std::string_view defaultValue);

// Signed decimal up to the first non-digit ("12abc" 12, "abc" 0, "-7" -7);
// a missing key or an empty value gives the default.
int GetProfileInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue);

// value nullopt deletes the key. Returns false when the file could not be
// written, or when a name or value holds CR or LF.
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

// Forgets any cached copy of the file (after it was deleted or replaced).
void ForgetProfile(const std::string& file);

} // namespace sorakin::platform
