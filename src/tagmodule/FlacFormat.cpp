// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/FlacFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include "tagmodule/FlacMetadata.h"
#include "tagmodule/VorbisFields.h"

namespace sorakin::tags {

// Reads and writes the tag fields of a FLAC file by joining FlacMetadata, which handles the
// blocks, with the Vorbis field functions, which map comment lines to fields. Reading fills
// m_values, and Accept checks new values against them. Write doesn't rely on that earlier read: it
// parses the stream it is about to change.
bool FlacFormat::Read(const std::string& path) {
    ReadOnceStream stream(path);
    return ReadOpened(path, stream);
}

bool FlacFormat::ReadOpened(const std::string& /*path*/, ReadOnceStream& stream) {
    m_values.clear();
    FlacMetadata metadata;
    if (!stream.isOpen() || !metadata.Read(stream)) {
        return false;
    }
    m_values = ReadVorbisFields(metadata.Entries());
    return true;
}

std::optional<std::string> FlacFormat::Accept(const std::string& field, const std::string& value) {
    if (!CanSetVorbisField(m_values, field, value)) {
        return std::nullopt;
    }
    return value;
}

bool FlacFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    FlacMetadata metadata;
    if (!stream.isOpen() || stream.readOnly() || !metadata.Read(stream)) {
        return false;
    }
    VorbisEntries entries = metadata.Entries();
    // The changes go into a copy of the lines, so a refusal here leaves the file untouched.
    if (!ApplyVorbisFields(entries, pending)) {
        return false;
    }
    metadata.SetEntries(std::move(entries));
    return metadata.WriteTo(stream);
}

} // namespace sorakin::tags
