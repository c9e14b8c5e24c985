// SPDX-License-Identifier: GPL-2.0-or-later
#include "ini/IniDocument.h"

#include "ini/IniText.h"

namespace sorakin::ini {

namespace {

// Turns INI bytes into a table of lines and sections, answers lookups from it and works out writes
// as byte edits. Planning leaves the document as it is; Apply then changes bytes and tables, so a
// plan holds only for the state it was made from. The tables store offsets and line numbers into
// m_bytes, not text, so both must change together. After an edit of whole lines, Unindex takes
// back what the old tail had recorded and ParseFrom reads the new tail.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace

IniDocument::IniDocument() {
    Load(std::string());
}

void IniDocument::Load(std::string bytes) {
    m_bytes = std::move(bytes);
    m_lines.clear();
    m_sections.clear();
    m_sectionByName.clear();
    m_crlf = false;
    m_lineEndKnown = false;
    // Keys before the first header form a section without a name.
    m_sections.emplace_back();
    // An empty section name finds the lines before the first header, even if a "[]" header comes
    // later, because emplace in AddLine keeps this entry.
    m_sectionByName.emplace(std::string(), 0);
    m_bomLength = m_bytes.rfind("\xef\xbb\xbf", 0) == 0 ? 3 : 0;
    ParseFrom(m_bomLength);
}

// The result points into m_bytes, so it must not be used after the next Load or Apply.
std::optional<std::string_view> IniDocument::Find(std::string_view section, std::string_view key) const {
    std::size_t s = FindSection(section);
    if (s == kNoLine) {
        return std::nullopt;
    }
    std::size_t line = FindKey(m_sections[s], key);
    if (line == kNoLine) {
        return std::nullopt;
    }
    std::string_view text = LineText(line);
    KeyLineParts parts = SplitKeyLine(text);
    if (!parts.hasValue) {
        return std::nullopt;
    }
    return ReadValue(text.substr(parts.valueBegin));
}

IniEdit IniDocument::PlanWrite(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value) const {
    IniEdit edit;
    std::size_t s = FindSection(section);
    std::size_t line = s == kNoLine ? kNoLine : FindKey(m_sections[s], key);
    if (!value) {
        if (line != kNoLine) {
            const Line& l = m_lines[line];
            edit.changes = true;
            edit.offset = l.offset;
            // The line end goes with the line, so no blank line is left. If the key comes twice,
            // the parse in Apply then indexes the next copy, and that one is found from then on.
            edit.erase = l.length + l.endLength;
            edit.firstLine = line;
        }
        return edit;
    }

    std::string keyLine = std::string(key) + "=" + EncodeValue(*value);
    if (line != kNoLine) {
        std::string_view text = LineText(line);
        KeyLineParts parts = SplitKeyLine(text);
        // Compared as read, not as stored: a line Key="5" set to 5 stays as it is, quotes
        // included.
        if (parts.hasValue && ReadValue(text.substr(parts.valueBegin)) == *value) {
            return edit;
        }
        // Keep the line's own spelling of the key and replace only what follows "=".
        std::size_t from = parts.hasValue ? parts.valueBegin : parts.nameEnd;
        // Setting "Key = 5" to 12 replaces one byte at valueBegin 6 and gives "Key = 12". A line
        // "Key" without "=" has "=12" put at nameEnd 3.
        edit.changes = true;
        edit.offset = m_lines[line].offset + from;
        edit.erase = m_lines[line].length - from;
        edit.text = (parts.hasValue ? "" : "=") + EncodeValue(*value);
        edit.firstLine = line;
        edit.valueOnly = true;
        return edit;
    }

    edit.changes = true;
    std::string_view eol = LineEnd();
    if (s == kNoLine) {
        // A last line without a line end must be closed first, or the header would run on from its
        // text. That line is then parsed again too, because its endLength changes.
        bool closeLast = !m_lines.empty() && m_lines.back().endLength == 0;
        edit.offset = m_bytes.size();
        edit.text = std::string(closeLast ? eol : "") + "[" + std::string(section) + "]" + std::string(eol) + keyLine +
                    std::string(eol);
        edit.firstLine = closeLast ? m_lines.size() - 1 : m_lines.size();
        return edit;
    }
    return AddLines(s, keyLine + std::string(eol));
}

IniEdit IniDocument::AddLines(std::size_t section, std::string lines) const {
    IniEdit edit;
    edit.changes = true;
    // Adding after the last line with content, not at the next header, keeps the blank lines
    // between two sections below the new keys.
    const std::size_t anchor = m_sections[section].lastContent;
    // Only the section without a name can get here, since a header counts as content of its own
    // section. The lines go to the very start, but behind a byte order mark.
    if (anchor == kNoLine) {
        edit.offset = m_bomLength;
        edit.text = std::move(lines);
        edit.firstLine = 0;
        return edit;
    }
    const Line& a = m_lines[anchor];
    edit.offset = a.offset + a.length + a.endLength;
    edit.text = std::string(a.endLength == 0 ? LineEnd() : "") + lines;
    edit.firstLine = a.endLength == 0 ? anchor : anchor + 1;
    return edit;
}

IniEdit IniDocument::PlanNewKeys(std::string_view section,
                                 std::span<const std::pair<std::string_view, std::string_view>> keys) const {
    IniEdit edit;
    const std::size_t s = FindSection(section);
    if (s == kNoLine || keys.empty()) {
        return edit;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (FindKey(m_sections[s], keys[i].first) != kNoLine) {
            return edit;
        }
        // The index knows only keys already in the document, so the new ones are also compared
        // with each other: "A" and "a" together give no change.
        for (std::size_t j = 0; j < i; ++j) {
            if (EqualsIgnoreCase(keys[j].first, keys[i].first)) {
                return edit;
            }
        }
    }
    const std::string_view eol = LineEnd();
    std::string lines;
    for (const auto& [key, value] : keys) {
        lines += key;
        lines += '=';
        lines += EncodeValue(value);
        lines += eol;
    }
    return AddLines(s, std::move(lines));
}

void IniDocument::Apply(const IniEdit& edit) {
    if (!edit.changes) {
        return;
    }
    // The key name and the number of lines stay the same here, so the key indexes remain right and
    // only this line's length and the later offsets move.
    if (edit.valueOnly) {
        m_bytes.replace(edit.offset, edit.erase, edit.text);
        std::size_t grown = edit.text.size();
        std::size_t shrunk = edit.erase;
        if (grown == shrunk) {
            return;
        }
        // The sizes are unsigned, so the growth is added before the old size is taken off.
        m_lines[edit.firstLine].length = m_lines[edit.firstLine].length + grown - shrunk;
        for (std::size_t j = edit.firstLine + 1; j < m_lines.size(); ++j) {
            m_lines[j].offset = m_lines[j].offset + grown - shrunk;
        }
        return;
    }
    // For lines added at the end there is no line firstLine yet, and parsing starts at the old end
    // of the bytes.
    std::size_t start = edit.firstLine < m_lines.size() ? m_lines[edit.firstLine].offset : m_bytes.size();
    // Must run before the resize and the replace: it reads the old key names through the old line
    // table.
    Unindex(edit.firstLine);
    m_lines.resize(edit.firstLine);
    m_bytes.replace(edit.offset, edit.erase, edit.text);
    ParseFrom(start);
}

// Goes by line kind, not by the index, so repeated names and lines without "=" are visited too.
// The lines before the first header are not listed. The visitor must not change the document,
// since the loop and the names it gets rest on its tables.
void IniDocument::ForEachKey(std::string_view section, const std::function<void(std::string_view)>& visit) const {
    const std::size_t s = FindSection(section);
    if (s == kNoLine || m_sections[s].header == kNoLine) {
        return;
    }
    for (std::size_t line = m_sections[s].header + 1; line < m_lines.size(); ++line) {
        if (m_lines[line].kind == LineKind::Section) {
            return;
        }
        if (m_lines[line].kind == LineKind::Key) {
            visit(KeyName(line));
        }
    }
}

std::string_view IniDocument::LineText(std::size_t line) const {
    return std::string_view(m_bytes).substr(m_lines[line].offset, m_lines[line].length);
}

std::string_view IniDocument::KeyName(std::size_t line) const {
    std::string_view text = LineText(line);
    KeyLineParts parts = SplitKeyLine(text);
    return text.substr(parts.nameBegin, parts.nameEnd - parts.nameBegin);
}

std::string_view IniDocument::SectionName(std::size_t section) const {
    std::size_t header = m_sections[section].header;
    if (header == kNoLine) {
        return {};
    }
    return SectionHeaderName(LineText(header)).value_or(std::string_view());
}

std::size_t IniDocument::FindSection(std::string_view name) const {
    auto it = m_sectionByName.find(Lower(name));
    return it == m_sectionByName.end() ? kNoLine : it->second;
}

std::size_t IniDocument::FindKey(const Section& section, std::string_view key) const {
    // AddLine does not index lines with an empty name, so there is nothing to look up.
    if (key.empty()) {
        return kNoLine;
    }
    // Different names may share a hash, so the name on the candidate line decides.
    std::size_t line = section.keys.Find(
        HashIgnoreCase(key), [&](std::size_t candidate) { return EqualsIgnoreCase(KeyName(candidate), key); });
    return line == IniKeyIndex::kNone ? kNoLine : line;
}

std::string_view IniDocument::LineEnd() const {
    return m_crlf ? "\r\n" : "\n";
}

// The size check in the first loop protects the section without a name: its header is kNoLine, the
// largest value, which would otherwise count as lying behind the edit.
void IniDocument::Unindex(std::size_t firstLine) {
    // Sections that begin at or after the edit are parsed again from scratch.
    while (m_sections.size() > 1 && m_sections.back().header >= firstLine) {
        std::size_t index = m_sections.size() - 1;
        auto it = m_sectionByName.find(Lower(SectionName(index)));
        // A repeated section name maps to its first copy, so dropping a later copy must leave the
        // entry alone.
        if (it != m_sectionByName.end() && it->second == index) {
            m_sectionByName.erase(it);
        }
        m_sections.pop_back();
    }
    Section& section = m_sections.back();
    // This also passes over lines of the sections just dropped. Remove matches by line number and
    // leaves the index alone for those.
    for (std::size_t j = firstLine; j < m_lines.size(); ++j) {
        if (m_lines[j].kind == LineKind::Key) {
            std::string_view name = KeyName(j);
            if (!name.empty()) {
                section.keys.Remove(HashIgnoreCase(name), j);
            }
        }
    }
    // The old last line is about to go, so the nearest earlier one is searched. With the header at
    // 4, a key at 5, a blank at 6 and firstLine 7, the result is 5; with blanks only, it is the
    // header.
    if (section.lastContent != kNoLine && section.lastContent >= firstLine) {
        section.lastContent = section.header;
        for (std::size_t j = firstLine; j > 0 && (section.header == kNoLine || j - 1 > section.header); --j) {
            if (m_lines[j - 1].kind != LineKind::Blank) {
                section.lastContent = j - 1;
                break;
            }
        }
    }
}

void IniDocument::ParseFrom(std::size_t offset) {
    std::size_t pos = offset;
    while (pos < m_bytes.size()) {
        std::size_t newline = m_bytes.find('\n', pos);
        if (newline == std::string::npos) {
            AddLine(pos, m_bytes.size() - pos, 0);
            break;
        }
        // Without the check against pos, an empty line would look at a byte before its own start.
        bool crlf = newline > pos && m_bytes[newline - 1] == '\r';
        AddLine(pos, newline - pos - (crlf ? 1 : 0), crlf ? 2 : 1);
        // The first line end found after Load decides for good; later edits do not change the
        // choice.
        if (!m_lineEndKnown) {
            m_crlf = crlf;
            m_lineEndKnown = true;
        }
        pos = newline + 1;
    }
}

// There is no special case for comment lines: ";a=1" is a key line named ";a" and counts as
// content.
void IniDocument::AddLine(std::size_t offset, std::size_t length, std::uint8_t endLength) {
    std::size_t index = m_lines.size();
    m_lines.push_back(Line{offset, length, endLength, LineKind::Blank});
    std::string_view text = LineText(index);
    if (TrimBlanks(text).empty()) {
        return;
    }
    if (std::optional<std::string_view> name = SectionHeaderName(text)) {
        m_lines[index].kind = LineKind::Section;
        Section section;
        section.header = index;
        section.lastContent = index;
        m_sections.push_back(std::move(section));
        m_sectionByName.emplace(Lower(*name), m_sections.size() - 1);
        return;
    }
    m_lines[index].kind = LineKind::Key;
    Section& section = m_sections.back();
    section.lastContent = index;
    std::string_view name = KeyName(index);
    // The first copy of a key wins; later copies stay in the line table but not in the index.
    if (!name.empty() && FindKey(section, name) == kNoLine) {
        section.keys.Add(HashIgnoreCase(name), index);
    }
}

} // namespace sorakin::ini
