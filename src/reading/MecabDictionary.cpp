// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabDictionary.h"

#include "platform/FileSystem.h"

#include <charconv>

namespace sorakin::reading {
namespace {

// Finds a usable MeCab dictionary folder and the place of the reading in its feature lists.
// HoldsDictionary and FirstDictionaryFolder judge a folder by its files; LayoutFromDicrc works on
// the dicrc text that the caller has read. It goes through that text line by line and chooses the
// kind only after the last line.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The number of the first "%f[N]" or "f[N]" in the text.
std::optional<size_t> FirstFieldIndex(std::string_view text) {
    const auto open = text.find("f[");
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const char* begin = text.data() + open + 2;
    const char* end = text.data() + text.size();
    size_t index = 0;
    const auto [next, error] = std::from_chars(begin, end, index);
    // Comparing next with end comes before reading it, so a text that stops at "f[7" gives no
    // index instead of a read past the view. Missing digits and a number too large for size_t also
    // give none.
    if (error != std::errc() || next == end || *next != ']') {
        return std::nullopt;
    }
    return index;
}

} // namespace

std::optional<DictionaryLayout> LayoutFromDicrc(std::string_view dicrc) {
    std::optional<size_t> unidicKana;
    std::optional<size_t> ipadicReading;
    size_t start = 0;
    while (start < dicrc.size()) {
        auto end = dicrc.find('\n', start);
        if (end == std::string_view::npos) {
            end = dicrc.size();
        }
        const auto line = Trim(dicrc.substr(start, end - start));
        start = end + 1;
        if (line.starts_with(";")) {
            // A feature list entry: "; f[20]: kana".
            const auto entry = Trim(line.substr(1));
            const auto colon = entry.find(':');
            // The name must match exactly: "f[9]: kanaBase" is passed over.
            if (colon != std::string_view::npos && entry.starts_with("f[") && Trim(entry.substr(colon + 1)) == "kana") {
                unidicKana = FirstFieldIndex(entry.substr(0, colon));
            }
            continue;
        }
        const auto equals = line.find('=');
        if (equals != std::string_view::npos && Trim(line.substr(0, equals)) == "node-format-yomi") {
            // Only the part after the equals sign is searched, so "%pS%f[7]" gives 7.
            ipadicReading = FirstFieldIndex(line.substr(equals + 1));
        }
    }
    // A kana entry wins over node-format-yomi, whichever came first in the text.
    if (unidicKana) {
        return DictionaryLayout{DictionaryKind::UniDic, *unidicKana};
    }
    if (ipadicReading) {
        return DictionaryLayout{DictionaryKind::Ipadic, *ipadicReading};
    }
    return std::nullopt;
}

bool HoldsDictionary(const std::string& folder) {
    return platform::IsReadableFile(folder + "/dicrc") && platform::IsReadableFile(folder + "/sys.dic");
}

std::string FirstDictionaryFolder(const std::vector<std::string>& folders) {
    for (const auto& folder : folders) {
        if (HoldsDictionary(folder)) {
            return folder;
        }
    }
    return {};
}

} // namespace sorakin::reading
