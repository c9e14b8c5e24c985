// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/FullNames.h"

#include "platform/EucJp.h"
#include "platform/FileSystem.h"
#include "reading/Kana.h"
#include "reading/Romanise.h"
#include "reading/Utf8.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace sorakin::reading {
namespace {

constexpr size_t kShortestName = 3; // characters

// True when the tag list of a sense ("f,h" of "/(f,h) Name/") holds h.
bool IsFullNameTag(std::string_view tags) {
    while (!tags.empty()) {
        const size_t comma = std::min(tags.find(','), tags.size());
        if (tags.substr(0, comma) == "h") {
            return true;
        }
        tags.remove_prefix(std::min(comma + 1, tags.size()));
    }
    return false;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) {
        NextCodePoint(text, pos);
    }
    return count;
}

bool HoldsAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string LowerLetters(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            out += c; // apostrophes ("Shin'ichi") and hyphens left out
        }
    }
    return out;
}

bool SpelledAs(std::string_view katakana, const std::string& letters) {
    return RomaniseReading(katakana, RomajiStyle::Wapuro) == letters ||
           RomaniseReading(katakana, RomajiStyle::Hepburn) == letters;
}

// Where the family name's reading ends, from the romanised form of a sense
// ("Shouji Sorata (1990.1.1-)"): the first split of the reading whose two
// parts are spelled as the form's two words, in wapuro or Hepburn romaji.
// 0 when the form is not two words or no split spells them.
size_t FamilyLength(std::string_view reading, std::string_view romanised) {
    romanised = romanised.substr(0, romanised.find(" ("));
    const size_t space = romanised.find(' ');
    if (space == std::string_view::npos || romanised.find(' ', space + 1) != std::string_view::npos) {
        return 0;
    }
    const std::string family = LowerLetters(romanised.substr(0, space));
    const std::string given = LowerLetters(romanised.substr(space + 1));
    if (family.empty() || given.empty()) {
        return 0;
    }
    size_t pos = 0;
    NextCodePoint(reading, pos);
    for (; pos < reading.size(); NextCodePoint(reading, pos)) {
        if (SpelledAs(reading.substr(0, pos), family) && SpelledAs(reading.substr(pos), given)) {
            return pos;
        }
    }
    return 0;
}

// The name and its reading in katakana of a full name's line,
// "WRITTEN [READING] /(h) Romanised/", when they are kept (see FromEnamdict).
bool ParseEntry(std::string_view line, std::string& written, std::string& reading) {
    const size_t open = line.find(" [");
    const size_t close = line.find("] /", open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        return false;
    }
    auto name = platform::EucJpToUtf8(line.substr(0, open));
    auto kana = platform::EucJpToUtf8(line.substr(open + 2, close - open - 2));
    if (!name || !kana || HoldsAscii(*name) || IsKanaReading(*name) || CharacterCount(*name) < kShortestName) {
        return false;
    }
    reading = ToKatakana(*kana);
    if (!IsKanaReading(reading) || HoldsAscii(reading)) {
        return false;
    }
    written = std::move(*name);
    return true;
}

} // namespace

std::optional<FullNames> FullNames::Load(const std::string& path) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        return std::nullopt;
    }
    return FromEnamdict(*text);
}

FullNames FullNames::FromEnamdict(std::string_view eucJp) {
    FullNames names;
    names.m_readings.reserve(1U << 16U);
    std::unordered_set<std::string> ambiguous;
    // Each sense's tags follow "/(". EUC-JP's characters hold no ASCII bytes,
    // so the tags are found in the file's bytes, and only the lines of the
    // full names are looked at further and converted.
    size_t from = 0;
    while (from < eucJp.size()) {
        const size_t open = eucJp.find('(', from);
        if (open == std::string_view::npos) {
            break;
        }
        from = open + 1;
        if (open == 0 || eucJp[open - 1] != '/') {
            continue;
        }
        size_t close = open + 1;
        while (close < eucJp.size() && eucJp[close] != ')' && eucJp[close] != '\n') {
            ++close;
        }
        if (close == eucJp.size() || eucJp[close] != ')' || !IsFullNameTag(eucJp.substr(open + 1, close - open - 1))) {
            continue;
        }
        const size_t start = eucJp.rfind('\n', open) + 1; // 0 on the first line
        const size_t end = std::min(eucJp.find('\n', close), eucJp.size());
        from = end;
        std::string written;
        std::string reading;
        if (!ParseEntry(eucJp.substr(start, end - start), written, reading)) {
            continue;
        }
        const size_t romanisedEnd = std::min(eucJp.find('/', close), end);
        std::string_view romanised = eucJp.substr(close + 1, romanisedEnd - close - 1);
        romanised.remove_prefix(std::min(romanised.find_first_not_of(' '), romanised.size()));
        const size_t familyLength = FamilyLength(reading, romanised);
        const auto [entry, added] = names.m_readings.try_emplace(written, Reading{reading, familyLength});
        if (!added && entry->second.kana != reading) {
            ambiguous.insert(written);
        }
    }
    for (const std::string& written : ambiguous) {
        names.m_readings.erase(written);
    }
    for (const auto& [written, reading] : names.m_readings) {
        size_t pos = 0;
        size_t& longest = names.m_longest[NextCodePoint(written, pos)];
        longest = std::max(longest, written.size());
    }
    return names;
}

const std::string* FullNames::ReadingOf(std::string_view written) const {
    const auto entry = m_readings.find(written);
    return entry != m_readings.end() ? &entry->second.kana : nullptr;
}

size_t FullNames::FamilyLengthOf(std::string_view written) const {
    const auto entry = m_readings.find(written);
    return entry != m_readings.end() ? entry->second.familyLength : 0;
}

FullNameMatch FullNames::Find(std::string_view text, size_t from) const {
    std::vector<size_t> ends;
    for (size_t begin = from; begin < text.size();) {
        size_t next = begin;
        const auto longest = m_longest.find(NextCodePoint(text, next));
        if (longest != m_longest.end()) {
            // The ends of the characters a name starting here may span, the
            // longest tried first.
            ends.clear();
            for (size_t end = begin; end < text.size() && end - begin < longest->second;) {
                NextCodePoint(text, end);
                ends.push_back(end);
            }
            for (size_t i = ends.size(); i >= kShortestName; --i) {
                const auto entry = m_readings.find(text.substr(begin, ends[i - 1] - begin));
                if (entry != m_readings.end()) {
                    return FullNameMatch{begin, ends[i - 1] - begin, &entry->second.kana, entry->second.familyLength};
                }
            }
        }
        begin = next;
    }
    return FullNameMatch{};
}

} // namespace sorakin::reading
