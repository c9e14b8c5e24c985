// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A user-editable replacement table (ConvBefore.txt, ConvAfter.txt, ConvFilename.txt):
// lines of key "=" value, applied pair by pair in file order.

#include <string>
#include <string_view>
#include <vector>

namespace sorakin::text {

// Replaces every occurrence of search by replacement, left to right, going on
// after the inserted text (so a value that holds its key does not loop).
void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement);

class CReplaceTable {
public:
    // The nine default lines of ConvFilename.txt, joined with LF, without the final LF.
    static const char* const kFilenameDefault;

    // Reads startFolder/fileName (UTF-8, or CP932 when not valid UTF-8). A missing
    // file is created, whole or not at all: with defaultText and one LF when
    // defaultText is not empty (and then read), else empty. An existing file is
    // never overwritten.
    void Load(const std::string& startFolder, const std::string& fileName, const std::string& defaultText);
    void Apply(std::string& text) const;

    bool IsLoaded() const { return m_loaded; }
    // errno of the last Load when the missing file could not be created; 0 otherwise.
    int CreateError() const { return m_createError; }
    const std::string& Path() const { return m_path; }
    const std::vector<std::string>& Keys() const { return m_keys; }
    const std::vector<std::string>& Values() const { return m_values; }

private:
    bool m_loaded = false;
    int m_createError = 0;
    std::string m_path;
    std::vector<std::string> m_keys;
    std::vector<std::string> m_values;
};

} // namespace sorakin::text
