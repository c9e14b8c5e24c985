// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MeCab's dictionaries as Debian installs them, and where in a word's feature
// list each kind keeps the reading.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::reading {

enum class DictionaryKind {
    Ipadic, // mecab-ipadic-utf8
    UniDic, // unidic-mecab
};

struct DictionaryLayout {
    DictionaryKind kind = DictionaryKind::Ipadic;
    // Index in the comma-separated feature list of the reading in katakana:
    // IPAdic's reading, UniDic's kana.
    size_t readingField = 0;
};

// The compiled dictionaries' folders, UniDic first: the one taken when the
// user names none.
inline constexpr const char* kUniDicFolder = "/var/lib/mecab/dic/unidic";
inline constexpr const char* kIpadicFolder = "/var/lib/mecab/dic/ipadic-utf8";
// The Debian package that provides a dictionary Sorakin reads.
inline constexpr const char* kDictionaryPackage = "mecab-ipadic-utf8";
inline constexpr const char* kUniDicPackage = "unidic-mecab";

// Reads the layout from a dictionary's dicrc text. UniDic lists its features
// in comments ("; f[20]: kana"); IPAdic names its reading in the reading-only
// output format ("node-format-yomi = %pS%f[7]"). Nullopt for any other
// dictionary: its readings cannot be found.
std::optional<DictionaryLayout> LayoutFromDicrc(std::string_view dicrc);

// True when the folder holds a compiled dictionary (its dicrc and sys.dic).
bool HoldsDictionary(const std::string& folder);

// The first folder of the list that holds a dictionary; empty when none does.
std::string FirstDictionaryFolder(const std::vector<std::string>& folders);

} // namespace sorakin::reading
