// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/TagFormat.h"

#include <cerrno>
#include <utility>

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/SortValues.h"

#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace sorakin::tags {

// Turns names such as "IART_v2#2" into a base field and position and back, and runs the cycle of
// setting, saving and checking that the concrete formats plug into. Set asks the format's Accept
// what the value will read as, then keeps the raw value in m_pending and the accepted text in
// m_expected and m_values. Save hands m_pending to Write, closes the stream, lets ReadBack refill
// m_values and compares the result with m_expected.
std::optional<ValueSlot> ParseValueSlot(const std::string& name) {
    const auto hash = name.find('#');
    if (hash == std::string::npos) {
        return ValueSlot{name, 1};
    }
    const std::string digits = name.substr(hash + 1);
    // Six digits at most keep std::stoul in range, and refusing a leading zero leaves each
    // position a single spelling: "IART#02" cannot stand beside "IART#2".
    if (digits.empty() || digits.size() > 6 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::size_t position = std::stoul(digits);
    if (position < 2) {
        return std::nullopt;
    }
    return ValueSlot{name.substr(0, hash), position};
}

std::string ValueSlotName(const std::string& field, std::size_t position) {
    return position <= 1 ? field : field + "#" + std::to_string(position);
}

std::optional<std::string> TagFormat::Get(const std::string& field) const {
    const auto it = m_values.find(field);
    if (it == m_values.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool TagFormat::Unreadable(const std::string& field) const {
    const auto slot = ParseValueSlot(field);
    return slot && m_unreadable.count(slot->field) != 0;
}

bool TagFormat::Set(const std::string& field, const std::string& value) {
    // Sort values are the file's own account of how its fields read: never ours to write.
    if (IsSortName(field) || !platform::IsValidUtf8(value)) {
        return false;
    }
    const auto stored = Accept(field, value);
    if (!stored) {
        return false;
    }
    // Write gets the value as given, while the shown and expected text is what Accept returned; a
    // value the field cuts would otherwise fail the comparison in Save.
    m_pending[field] = value;
    m_expected[field] = *stored;
    if (stored->empty()) {
        m_values.erase(field);
    } else {
        m_values[field] = *stored;
    }
    return true;
}

bool TagFormat::Save(const std::string& path) {
    // Neither a folder nor a missing or read-only file is written.
    const platform::PathLook look = platform::LookAtPath(path);
    if (look.kind == platform::PathKind::Missing || look.kind == platform::PathKind::Folder || !look.writable) {
        return false;
    }
    if (m_pending.empty()) {
        return true;
    }
    CheckedFileStream stream(path);
    if (!stream.isOpen() || stream.readOnly()) {
        errno = stream.isOpen() ? EACCES : stream.Error();
        return false;
    }
    const bool written = Write(stream, m_pending);
    stream.Close();
    // Asked only after Close, so that an error met while closing counts too, and before written,
    // so that errno carries the stream's error and not 0.
    if (stream.Failed()) {
        errno = stream.Error();
        return false;
    }
    if (!written) {
        errno = 0;
        return false;
    }
    m_pending.clear();
    // TagLib does not report every failed write; what reads back is what counts.
    const FieldValues expected = std::exchange(m_expected, {});
    if (!ReadBack(path, expected)) {
        errno = 0;
        return false;
    }
    for (const auto& [field, text] : expected) {
        // An absent field compares as empty text, so a removed field passes when it is gone from
        // the file.
        if (Get(field).value_or(std::string()) != text) {
            errno = 0;
            return false;
        }
    }
    return true;
}

bool TagFormat::ReadOpened(const std::string& path, ReadOnceStream& /*stream*/) {
    return Read(path);
}

bool TagFormat::ReadBack(const std::string& path, const FieldValues& /*saved*/) {
    return Read(path);
}

} // namespace sorakin::tags
