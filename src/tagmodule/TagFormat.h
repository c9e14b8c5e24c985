// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One kind of music file: its field names, how they are read, and how values
// set on them are written back. Values are UTF-8.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sorakin::tags {

class CheckedFileStream;
class ReadOnceStream;

using FieldValues = std::map<std::string, std::string>;

// A field that holds several values shows each one as a field of its own: the
// first under the field's name ("IART_v2"), the next ones under the name and
// their position ("IART_v2#2", "IART_v2#3", ...).
struct ValueSlot {
    std::string field;
    std::size_t position = 1; // 1 for the first value
};
// The field and position a name stands for; nullopt for a malformed position
// ("IART#", "IART#1", "IART#02", "IART#x").
std::optional<ValueSlot> ParseValueSlot(const std::string& name);
std::string ValueSlotName(const std::string& field, std::size_t position);

// A tag the file holds that is neither read nor written, and why.
struct LeftAloneTag {
    enum class Reason {
        Layout,     // laid out in a form we do not edit
        Multiplexed // the comment of an audio stream in an Ogg file with several streams
    };
    std::string tag; // "ID3v2", "Vorbis comment", ...
    Reason reason = Reason::Layout;
};

class TagFormat {
public:
    virtual ~TagFormat() = default;

    virtual int Kind() const = 0;
    // Reads every field of the file; false when it cannot be read as this kind.
    virtual bool Read(const std::string& path) = 0;
    // As Read, from the file opened as stream; a format may open it again.
    virtual bool ReadOpened(const std::string& path, ReadOnceStream& stream);

    std::optional<std::string> Get(const std::string& field) const;
    // True for a field the file holds in a form that cannot be read; Get gives
    // nothing for it and Set refuses it.
    bool Unreadable(const std::string& field) const;
    // The tags of the file that Read left alone: none of their fields is shown.
    const std::vector<LeftAloneTag>& LeftAlone() const { return m_leftAlone; }
    // Keeps a value for Save; false when the field is not this kind's or cannot hold
    // it, and for a sort value (see SortValues.h).
    bool Set(const std::string& field, const std::string& value);
    // Writes the kept values into the file and reads them back; false on any
    // failure, with errno telling a failed write (0 when the values did not read
    // back as written). The file may then be partly written: the caller puts it back.
    bool Save(const std::string& path);

protected:
    // The text the field will read as once it holds value (a field may cut it),
    // nullopt when it cannot hold it. An empty value removes the field.
    virtual std::optional<std::string> Accept(const std::string& field, const std::string& value) = 0;
    virtual bool Write(CheckedFileStream& stream, const FieldValues& pending) = 0;
    // After a save: reads what the file now holds for the fields set (the
    // fields of the names in saved) into m_values, each with all its values,
    // as Read reads them. A format may read these fields alone; by default the
    // whole file is read again.
    virtual bool ReadBack(const std::string& path, const FieldValues& saved);

    FieldValues m_values;
    std::vector<LeftAloneTag> m_leftAlone; // cleared by Read, where a format has any
    std::set<std::string> m_unreadable;    // fields whose frame cannot be read

private:
    FieldValues m_pending;
    FieldValues m_expected; // what each set field reads as once saved
};

} // namespace sorakin::tags
