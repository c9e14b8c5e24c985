// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One INI file held in memory: its bytes, a table of its lines with byte offsets
// and, per section, an index of its keys. A write is planned as one byte edit
// (replace a range by new text) that the caller puts on disk and then applies
// here; only the lines from the edit on are looked at again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ini/IniKeyIndex.h"

namespace sorakin::ini {

struct IniEdit {
    bool changes = false;
    std::size_t offset = 0; // first byte replaced
    std::size_t erase = 0;  // bytes replaced
    std::string text;       // what takes their place
    std::size_t firstLine = 0;
    bool valueOnly = false; // only the value of line firstLine changes
};

class IniDocument {
public:
    IniDocument();

    void Load(std::string bytes);
    const std::string& Bytes() const { return m_bytes; }

    // The value of the first matching key of the first matching section, as read
    // (blanks trimmed, one pair of quotes stripped); nullopt when there is no such
    // key or its line has no "=". Names are given trimmed.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // The edit that sets the key to value (nullopt deletes it). Names and value
    // are given trimmed and checked as writable. No change when the key already
    // reads as value or a key to delete is not there.
    IniEdit PlanWrite(std::string_view section, std::string_view key, std::optional<std::string_view> value) const;

    // The edit that adds keys the section does not hold yet, in the given
    // order after its last line with content, as PlanWrite would one by one.
    // No change when the section is missing, holds one of the keys or a key
    // comes twice: the caller then writes them one by one.
    IniEdit PlanNewKeys(std::string_view section,
                        std::span<const std::pair<std::string_view, std::string_view>> keys) const;

    void Apply(const IniEdit& edit);

    // The key names (blanks trimmed) of the first matching section, in file order.
    void ForEachKey(std::string_view section, const std::function<void(std::string_view)>& visit) const;

private:
    enum class LineKind : std::uint8_t { Blank, Section, Key };
    struct Line {
        std::size_t offset = 0;
        std::size_t length = 0; // bytes before the line end
        std::uint8_t endLength = 0;
        LineKind kind = LineKind::Blank;
    };
    struct Section {
        std::size_t header = kNoLine; // kNoLine for the lines before the first header
        std::size_t lastContent = kNoLine;
        IniKeyIndex keys;
    };
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    std::string_view LineText(std::size_t line) const;
    std::string_view KeyName(std::size_t line) const;
    std::string_view SectionName(std::size_t section) const;
    std::size_t FindSection(std::string_view name) const;
    std::size_t FindKey(const Section& section, std::string_view key) const;
    std::size_t SectionEnd(std::size_t section) const;
    std::string_view LineEnd() const;
    // The edit that adds whole lines after the last line with content of a section.
    IniEdit AddLines(std::size_t section, std::string lines) const;

    void Unindex(std::size_t firstLine);
    void ParseFrom(std::size_t offset);
    void AddLine(std::size_t offset, std::size_t length, std::uint8_t endLength);

    std::string m_bytes;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_sectionByName; // lower-case name -> first copy
    std::size_t m_bomLength = 0;                                  // a UTF-8 byte order mark belongs to no line
    bool m_crlf = false; // line end for lines we add, taken from the file's first line end
    bool m_lineEndKnown = false;
};

} // namespace sorakin::ini
