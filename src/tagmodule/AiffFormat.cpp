// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/AiffFormat.h"

#include "tagmodule/CheckedFileStream.h"

#include <array>

#include <taglib/aifffile.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/tfilestream.h>

#include "tagmodule/Id3v2Fields.h"

namespace sorakin::tags {
namespace {

struct KeyedField {
    const char* name;
    const char* frameId;
};
// The MP3 list's ID3v2 fields: an AIFF file has no other tag of ours.
constexpr std::array kFields{
    KeyedField{"INAM_v2", "TIT2"}, KeyedField{"IART_v2", "TPE1"},  KeyedField{"IPRD_v2", "TALB"},
    KeyedField{"ICMT_v2", "COMM"}, KeyedField{"IGNR_v2", "TCON"},  KeyedField{"ICOP_v2", "TCOP"},
    KeyedField{"ISFT_v2", "TSSE"}, KeyedField{"COMP_v2", "TCOM"},  KeyedField{"OART_v2", "TOPE"},
    KeyedField{"ENC2_v2", "TENC"}, KeyedField{"TRACK_v2", "TRCK"},
};

const KeyedField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsReadable(TagLib::RIFF::AIFF::File& file) {
    return file.isValid() && file.audioProperties() != nullptr && file.audioProperties()->sampleRate() > 0;
}

} // namespace

bool AiffFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!stream.isOpen() || !TagLib::RIFF::AIFF::File::isSupported(&stream)) {
        return false;
    }
    TagLib::RIFF::AIFF::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    if (file.hasID3v2Tag()) {
        for (const auto& entry : kFields) {
            if (auto text = ReadId3v2Field(*file.tag(), entry.frameId)) {
                m_values[entry.name] = text->utf8;
            }
        }
    }
    return true;
}

std::optional<std::string> AiffFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr) {
        return std::nullopt;
    }
    return value;
}

bool AiffFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (!stream.isOpen() || stream.readOnly() || !TagLib::RIFF::AIFF::File::isSupported(&stream)) {
        return false;
    }
    TagLib::RIFF::AIFF::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    TagLib::ID3v2::Tag& tag = *file.tag();
    // TagLib writes ID3v2.3 or 2.4; a 2.2 tag is saved as 2.3.
    const auto version =
        file.hasID3v2Tag() && tag.header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
    const bool preferUtf8 = file.hasID3v2Tag() && Id3v2PrefersUtf8(tag);
    for (const auto& [name, value] : pending) {
        const KeyedField* field = Find(name);
        if (field == nullptr) {
            return false;
        }
        WriteId3v2Field(tag, field->frameId, value, version, preferUtf8);
    }
    return file.save(version);
}

} // namespace sorakin::tags
