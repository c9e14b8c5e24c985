// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Mp4Format.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <array>
#include <vector>

#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>

#include "tagmodule/Mp4ItemEditor.h"
#include "tagmodule/SortValues.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

using TagLib::String;

// Maps nine named fields to MP4 text atoms, reading them through TagLib and writing them by one of
// two routes. Read fills m_values from the field table and from the table of sort atoms; Accept
// then judges a new value against m_values. Write rebuilds a whole atom for each field that is
// pending: first through Mp4ItemEditor, which replaces single items, and through a full TagLib
// save when that editor reports the layout as unsupported.
struct KeyedField {
    const char* name;
    const char* atom;
};
// Atom names start with the byte 0xA9 (the copyright sign in Latin-1).
constexpr std::array kFields{
    KeyedField{"INAM", "\251nam"}, KeyedField{"IART", "\251ART"},     KeyedField{"IPRD", "\251alb"},
    KeyedField{"ICMT", "\251cmt"}, KeyedField{"ICRD", "\251day"},     KeyedField{"IGNR", "\251gen"},
    KeyedField{"IGRP", "\251grp"}, KeyedField{"COMPOSER", "\251wrt"}, KeyedField{"TOOL", "\251too"},
};
// The atoms of the fields' sort values, read only.
constexpr std::array kSortFields{
    KeyedField{"INAM", "sonm"},
    KeyedField{"IART", "soar"},
    KeyedField{"IPRD", "soal"},
};

// Searches kFields alone, so the name of a field without an entry there, or a sort atom, yields
// nullptr. The pointer leads into a constant table and stays valid.
const KeyedField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool OpenMp4(TagLib::IOStream& stream) {
    return stream.isOpen() && TagLib::MP4::File::isSupported(&stream);
}

// The atom's values: an atom with several data items holds one value in each.
std::vector<std::string> ItemValues(const TagLib::MP4::Tag& tag, const char* atom) {
    // Latin-1 turns the byte 0xA9 into the one character U+00A9; read as UTF-8, a lone 0xA9 would
    // be malformed and the key would not match.
    const String key(atom, String::Latin1);
    std::vector<std::string> values;
    if (tag.contains(key)) {
        for (const String& text : tag.item(key).toStringList()) {
            values.push_back(text.to8Bit(true));
        }
    }
    return values;
}

} // namespace

bool Mp4Format::Read(const std::string& path) {
    // Cleared before the file is opened, so a failed read leaves no values of an earlier file
    // behind.
    m_values.clear();
    ReadOnceStream stream(path);
    if (!OpenMp4(stream)) {
        return false;
    }
    // The file only borrows the stream, which is declared first and so outlives it; false skips
    // the audio properties.
    TagLib::MP4::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    const TagLib::MP4::Tag& tag = *file.tag();
    for (const auto& field : kFields) {
        PutValues(m_values, field.name, ItemValues(tag, field.atom));
    }
    for (const auto& field : kSortFields) {
        PutValues(m_values, SortName(field.name), ItemValues(tag, field.atom));
    }
    return true;
}

std::optional<std::string> Mp4Format::Accept(const std::string& field, const std::string& value) {
    const auto slot = ParseValueSlot(field);
    if (!slot || Find(slot->field) == nullptr || !SlotTakes(m_values, *slot, value)) {
        return std::nullopt;
    }
    return value;
}

bool Mp4Format::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (!OpenMp4(stream) || stream.readOnly()) {
        return false;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> items;
    for (const std::string& name : FieldsOf(pending)) {
        const KeyedField* field = Find(name);
        if (field == nullptr) {
            return false;
        }
        // The values come from m_values, while pending only names the fields. An atom is replaced
        // as a whole, so it needs the field's full list, not just the changed value.
        items.emplace_back(field->atom, ValuesOf(m_values, name));
    }
    // Item by item where the layout allows it, so that the other items keep their bytes.
    switch (Mp4ItemEditor::Apply(stream, items)) {
    case Mp4ItemEditor::Result::Written:
        return true;
    case Mp4ItemEditor::Result::Failed:
        return false;
    case Mp4ItemEditor::Result::Unsupported:
        // Unsupported is returned before the editor's single write, so TagLib still finds the
        // original bytes here.
        break;
    }
    TagLib::MP4::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    TagLib::MP4::Tag& tag = *file.tag();
    for (const auto& [atom, values] : items) {
        const String key(atom, String::Latin1);
        TagLib::StringList list;
        for (const std::string& value : values) {
            list.append(String(value, String::UTF8));
        }
        if (list.isEmpty()) {
            tag.removeItem(key);
        } else {
            tag.setItem(key, list);
        }
    }
    return file.save();
}

} // namespace sorakin::tags
