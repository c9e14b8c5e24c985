// SPDX-License-Identifier: GPL-2.0-or-later
#include "ini/IniText.h"

#include "platform/Checksum.h"

#include <climits>
#include <string>

namespace sorakin::ini {

namespace {

// Holds the rules for reading and writing single pieces of INI text: blanks, quotes, names,
// numbers and the split of a line. Reading and writing are a pair: what EncodeValue stores must
// come back unchanged through ReadValue, so a change to one needs the other. Case folding touches
// only A to Z, so bytes of multi-byte UTF-8 characters are left alone. Views returned here point
// into the caller's text.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// CR and LF count as blanks, so trimming also removes line breaks at the edges.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    return TrimRightBlanks(text.substr(begin));
}

std::string_view TrimRightBlanks(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::string_view StripQuotes(std::string_view text) {
    // The size check keeps a lone quote from being taken as both ends of a pair.
    if (text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// Trimming comes first, so blanks inside the quotes survive.
std::string_view ReadValue(std::string_view raw) {
    return StripQuotes(TrimBlanks(raw));
}

std::string EncodeValue(std::string_view value) {
    // Quotes are added only where reading would lose something: blanks at an edge, or a pair of
    // quotes that belongs to the value. The value "a" with its quotes is stored as ""a"", and
    // reading strips just the outer pair.
    bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    if (!needsQuotes) {
        return std::string(value);
    }
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Must fold case exactly as EqualsIgnoreCase does, or equal names would get different hashes and
// not be found.
std::uint64_t HashIgnoreCase(std::string_view text) {
    // The checksum of the lower-cased bytes; key names are short.
    char small[128];
    std::string large;
    char* lowered = small;
    if (text.size() > sizeof small) {
        large.resize(text.size());
        lowered = large.data();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        lowered[i] = LowerAscii(text[i]);
    }
    return platform::Checksum64(std::string_view(lowered, text.size()));
}

// A "]" in the name is fine, because SectionHeaderName cuts at the last one: "[a]b]" reads as
// "a]b".
bool IsWritableSectionName(std::string_view section) {
    return !HasLineBreak(section);
}

bool IsWritableKeyName(std::string_view key) {
    // The first "=" ends the name, so key "a=b" with value 1 would read back as key "a" with value
    // "b=1".
    if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos) {
        return false;
    }
    // A key line that starts with "[" reads as a section header once a "]" follows.
    return key.front() != '[';
}

bool IsWritableValue(std::string_view value) {
    return !HasLineBreak(value);
}

int ParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long magnitude = 0;
    // The negative limit is one larger, 2147483648, so that INT_MIN itself can be reached.
    // Clamping after every digit keeps the long long from overflowing however many digits follow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// For " key = v" the name spans 1 to 4 and the value begins at 7. If only blanks follow "=",
// valueBegin is the line's length, which still gives a valid empty value.
KeyLineParts SplitKeyLine(std::string_view line) {
    KeyLineParts parts;
    std::size_t equals = line.find('=');
    std::string_view name = line.substr(0, equals);
    std::size_t begin = 0;
    while (begin < name.size() && IsBlank(name[begin])) {
        ++begin;
    }
    parts.nameBegin = begin;
    parts.nameEnd = begin + TrimRightBlanks(name.substr(begin)).size();
    if (equals != std::string_view::npos) {
        parts.hasValue = true;
        std::size_t value = equals + 1;
        while (value < line.size() && IsBlank(line[value])) {
            ++value;
        }
        parts.valueBegin = value;
    }
    return parts;
}

std::optional<std::string_view> SectionHeaderName(std::string_view line) {
    std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() != '[') {
        return std::nullopt;
    }
    // Text after the last "]" is ignored. A line with "[" but no "]" is no header, and IniDocument
    // takes it as a key line.
    std::size_t close = trimmed.rfind(']');
    if (close == std::string_view::npos || close == 0) {
        return std::nullopt;
    }
    return TrimBlanks(trimmed.substr(1, close - 1));
}

} // namespace sorakin::ini
