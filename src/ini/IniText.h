// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text rules of INI profile files: what a blank is, how names compare, how a
// stored value reads, how a value must be written to read back unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorakin::ini {

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimRightBlanks(std::string_view text);

// Removes one pair of matching " or ' quotes around the text (two bytes or more).
std::string_view StripQuotes(std::string_view text);

// What a reader gets from the raw text after "=": trimmed, then unquoted.
std::string_view ReadValue(std::string_view raw);

// The text to store after "=" so that ReadValue gives the value back.
std::string EncodeValue(std::string_view value);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::uint64_t HashIgnoreCase(std::string_view text);

// Names as the call gives them are trimmed; these tell whether a trimmed name
// or a value can be written so that it reads back as itself.
bool IsWritableSectionName(std::string_view section);
bool IsWritableKeyName(std::string_view key);
bool IsWritableValue(std::string_view value);

// Signed 32-bit decimal up to the first non-digit, after leading blanks and an
// optional sign; saturates at the int limits. No digits gives 0.
int ParseInt(std::string_view text);

// The parts of a line that is neither blank nor a section header, as offsets
// into the line: the trimmed key name and, when the line has "=", the value.
struct KeyLineParts {
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    bool hasValue = false;
    std::size_t valueBegin = 0; // first byte after "=" that is not blank
};
KeyLineParts SplitKeyLine(std::string_view line);

// The trimmed name of a section header line ("[" ... last "]"), nullopt when the
// line is no header.
std::optional<std::string_view> SectionHeaderName(std::string_view line);

} // namespace sorakin::ini
