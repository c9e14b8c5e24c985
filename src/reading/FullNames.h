// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The full names of ENAMDICT (a family and a given name written together,
// the entries tagged (h)) with their readings: the MeCab engine reads a whole
// name it finds in a text as one word.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sorakin::reading {

// Where Debian's enamdict package installs the dictionary (EUC-JP).
inline constexpr const char* kEnamdictPath = "/usr/share/edict/enamdict";

// A name found in a text: its place in bytes and its reading in katakana.
struct FullNameMatch {
    size_t begin = 0;
    size_t length = 0; // 0: no name
    const std::string* reading = nullptr;
    // The bytes of the reading that read the family name, where the
    // dictionary's romanised form shows where it ends; 0 when it does not.
    size_t familyLength = 0;
};

class FullNames {
public:
    // The full names of an ENAMDICT file; nullopt when it cannot be read.
    static std::optional<FullNames> Load(const std::string& path);

    // The entries of ENAMDICT's text, one a line: "WRITTEN [READING] /(h) Romanised/".
    // Only the lines with a sense tagged h are converted from EUC-JP, and only
    // those kept whose reading is kana. Left out: a line that is not in that
    // form or not EUC-JP, a name written in kana alone (it reads as written),
    // a name of fewer than three characters (two-character entries such as
    // 安泰 or 家持 are ordinary words or parts of them far more often than
    // names), and a name written alike with two readings (the dictionary
    // cannot tell which is meant).
    static FullNames FromEnamdict(std::string_view eucJp);

    size_t Size() const { return m_readings.size(); }

    // The reading of a name written so; null when it is none of the names.
    const std::string* ReadingOf(std::string_view written) const;
    // The bytes of that reading that read the family name (0: not known).
    size_t FamilyLengthOf(std::string_view written) const;

    // The first name in the UTF-8 text at or after byte `from`, the longest of
    // those that start there.
    FullNameMatch Find(std::string_view text, size_t from) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    struct Reading {
        std::string kana;
        size_t familyLength = 0;
    };
    std::unordered_map<std::string, Reading, Hash, std::equal_to<>> m_readings;
    // The longest name in bytes that starts with each character.
    std::unordered_map<char32_t, size_t> m_longest;
};

} // namespace sorakin::reading
