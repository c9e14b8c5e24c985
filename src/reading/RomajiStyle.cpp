// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/RomajiStyle.h"

#include <array>
#include <utility>

namespace sorakin::reading {
namespace {

// Translates the romaji options to and from their text names. Each enum has one table of value and
// name pairs, which NameOf searches by value and Parse by name, so both directions agree. The
// public functions only choose the table. A new enum value needs a row in its table, or it has no
// name and cannot be parsed.
constexpr std::array kStyleNames = {
    std::pair{RomajiStyle::Kakasi, std::string_view("kakasi")},
    std::pair{RomajiStyle::Hepburn, std::string_view("hepburn")},
    std::pair{RomajiStyle::HepburnMacron, std::string_view("hepburn-macron")},
    std::pair{RomajiStyle::Wapuro, std::string_view("wapuro")},
};

constexpr std::array kCaseNames = {
    std::pair{LetterCase::AsWritten, std::string_view("as-written")},
    std::pair{LetterCase::Title, std::string_view("title")},
    std::pair{LetterCase::Lower, std::string_view("lower")},
};

constexpr std::array kSpacingNames = {
    std::pair{WordSpacing::AsSplit, std::string_view("as-split")},
    std::pair{WordSpacing::Words, std::string_view("words")},
    std::pair{WordSpacing::None, std::string_view("none")},
};

// Only A to Z change, whatever the locale; the bytes of a UTF-8 character pass through as they
// are.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Comparing the sizes first keeps the loop inside both strings and makes the match a whole one:
// hepburn does not match hepburn-macron.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

// A value without a row gives an empty view. The names are string literals, so a returned view
// stays valid for the whole run.
template <typename Table, typename Enum> std::string_view NameOf(const Table& table, Enum value) {
    for (const auto& [entry, name] : table) {
        if (entry == value) {
            return name;
        }
    }
    return {};
}

// The enum type comes from the first member of the table's pairs, so one template serves all three
// tables and returns the matching optional.
template <typename Table> auto Parse(const Table& table, std::string_view name) {
    using Enum = typename Table::value_type::first_type;
    for (const auto& [entry, entryName] : table) {
        if (SameIgnoringAsciiCase(entryName, name)) {
            return std::optional<Enum>(entry);
        }
    }
    return std::optional<Enum>();
}

} // namespace

std::string_view RomajiStyleName(RomajiStyle style) {
    return NameOf(kStyleNames, style);
}

std::string_view LetterCaseName(LetterCase letterCase) {
    return NameOf(kCaseNames, letterCase);
}

std::string_view WordSpacingName(WordSpacing spacing) {
    return NameOf(kSpacingNames, spacing);
}

std::optional<RomajiStyle> ParseRomajiStyle(std::string_view name) {
    return Parse(kStyleNames, name);
}

std::optional<LetterCase> ParseLetterCase(std::string_view name) {
    return Parse(kCaseNames, name);
}

std::optional<WordSpacing> ParseWordSpacing(std::string_view name) {
    return Parse(kSpacingNames, name);
}

} // namespace sorakin::reading
