// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/VqfFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <array>

#include "tagmodule/LegacyText.h"
#include "tagmodule/VqfHeader.h"

namespace sorakin::tags {
namespace {

// Maps five fields to subchunks of a VQF header and converts their text between UTF-8 and its
// legacy form. Read decodes the header's values into m_values and notes in m_prefersUtf8 whether
// one of them is already UTF-8, which Accept uses to test whether a new value can be encoded.
// Write reads the header afresh from the stream it is given, puts the encoded pending values into
// it and writes it back.
struct KeyedField {
    const char* name;
    const char* id;
};
constexpr std::array kFields{
    KeyedField{"INAM", "NAME"}, KeyedField{"IART", "AUTH"}, KeyedField{"ICMT", "COMT"},
    KeyedField{"ICOP", "(c) "}, KeyedField{"FILE", "FILE"},
};

const KeyedField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// One mapped subchunk that decodes as UTF-8 settles the choice for the whole header.
bool PrefersUtf8(const VqfHeader& header) {
    for (const auto& entry : kFields) {
        if (auto bytes = header.Get(entry.id); bytes && DecodeLegacy(UpToNul(*bytes)).form == LegacyForm::Utf8) {
            return true;
        }
    }
    return false;
}

} // namespace

bool VqfFormat::Read(const std::string& path) {
    m_values.clear();
    ReadOnceStream stream(path);
    VqfHeader header;
    if (!stream.isOpen() || !header.Read(stream)) {
        return false;
    }
    for (const auto& entry : kFields) {
        if (auto bytes = header.Get(entry.id)) {
            const std::string text = DecodeLegacy(UpToNul(*bytes)).utf8;
            // Empty text counts as absent, so Get gives nullopt for it.
            if (!text.empty()) {
                m_values[entry.name] = text;
            }
        }
    }
    m_prefersUtf8 = PrefersUtf8(header);
    return true;
}

std::optional<std::string> VqfFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr || !EncodeLegacy(value, m_prefersUtf8)) {
        return std::nullopt;
    }
    // Returned uncut, so Save expects exactly this text when it reads the file back.
    return value;
}

bool VqfFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    VqfHeader header;
    if (!stream.isOpen() || stream.readOnly() || !header.Read(stream)) {
        return false;
    }
    // Judged from the header just read and not from m_prefersUtf8, so the choice follows what the
    // stream holds now.
    const bool preferUtf8 = PrefersUtf8(header);
    for (const auto& [name, value] : pending) {
        const KeyedField* field = Find(name);
        const auto bytes = EncodeLegacy(value, preferUtf8);
        if (field == nullptr || !bytes) {
            // Leaving here comes before WriteTo, so a refused value means that none of the pending
            // ones reach the stream.
            return false;
        }
        header.Set(field->id, *bytes);
    }
    return header.WriteTo(stream);
}

} // namespace sorakin::tags
