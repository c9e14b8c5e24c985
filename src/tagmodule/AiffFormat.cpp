// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/AiffFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <taglib/aifffile.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>

#include "tagmodule/Id3Chunk.h"
#include "tagmodule/Id3v2FieldTable.h"
#include "tagmodule/Id3v2Fields.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

// Reads and writes the ID3v2 fields of AIFF files along two paths. Read looks for an ID3 chunk
// that Id3Chunk can edit and remembers the answer in m_inChunk; otherwise TagLib supplies the
// fields. Accept and Write follow that flag, so Read must have run on the same file before them. A
// file without a valid sample rate is refused on reading and on the TagLib write path.
bool IsReadable(TagLib::RIFF::AIFF::File& file) {
    return file.isValid() && file.audioProperties() != nullptr && file.audioProperties()->sampleRate() > 0;
}

} // namespace

bool AiffFormat::Read(const std::string& path) {
    m_values.clear();
    ReadOnceStream stream(path);
    if (!stream.isOpen() || !TagLib::RIFF::AIFF::File::isSupported(&stream)) {
        return false;
    }
    TagLib::RIFF::AIFF::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    m_unreadable.clear();
    const auto chunk = Id3Chunk::Find(stream, Id3Chunk::Container::Form);
    m_inChunk = chunk && chunk->Editable();
    // The chunk path can fill in several values for a field. The TagLib path below stores one
    // string per name, which is why Accept then takes position 1 alone.
    if (m_inChunk) {
        chunk->ReadFields(m_values, m_unreadable);
    } else if (file.hasID3v2Tag()) {
        for (const std::string& name : Id3v2FieldNames()) {
            if (auto text = ReadId3v2Field(*file.tag(), Id3v2FrameOf(name))) {
                m_values[name] = text->utf8;
            }
        }
    }
    return true;
}

std::optional<std::string> AiffFormat::Accept(const std::string& field, const std::string& value) {
    const auto slot = ParseValueSlot(field);
    // A name that does not parse, has no ID3v2 frame or was found unreadable is refused before the
    // value is looked at.
    if (!slot || Id3v2FrameOf(slot->field) == nullptr || Unreadable(field) ||
        (m_inChunk ? !SlotTakes(m_values, *slot, value) : slot->position != 1)) {
        return std::nullopt;
    }
    return value;
}

bool AiffFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (!stream.isOpen() || stream.readOnly() || !TagLib::RIFF::AIFF::File::isSupported(&stream)) {
        return false;
    }
    if (m_inChunk) {
        // Searched for again in the stream being written, since the chunk found by Read belonged
        // to another stream. If it is gone, nothing is written.
        const auto chunk = Id3Chunk::Find(stream, Id3Chunk::Container::Form);
        return chunk && chunk->Apply(stream, Id3v2FramesToWrite(m_values, pending));
    }
    TagLib::RIFF::AIFF::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    TagLib::ID3v2::Tag& tag = *file.tag();
    // TagLib writes ID3v2.3 or 2.4; a 2.2 tag is saved as 2.3.
    const auto version =
        file.hasID3v2Tag() && tag.header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
    // The existing tag's choice of encoding is followed; a file without a tag has none to follow.
    const bool preferUtf8 = file.hasID3v2Tag() && Id3v2PrefersUtf8(tag);
    for (const auto& [name, value] : pending) {
        const char* frameId = Id3v2FrameOf(name);
        // The changes so far are in memory, so an unknown name leaves the file as it was.
        if (frameId == nullptr) {
            return false;
        }
        WriteId3v2Field(tag, frameId, value, version, preferUtf8);
    }
    return file.save(version);
}

} // namespace sorakin::tags
