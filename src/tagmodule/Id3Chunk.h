// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ID3v2 tag a WAV or AIFF file keeps in a chunk of its own ("id3 " or
// "ID3 "). It is edited by Id3v2Editor on the chunk's bytes, as an MP3's tag
// is on the file's, and the chunk put back in its place: chunks around it keep
// their bytes, and setting the old values back gives the old bytes back.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tagmodule/TagFormat.h"

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class Id3Chunk {
public:
    enum class Container { Riff, Form }; // RIFF (WAV): little-endian sizes; FORM (AIFF): big-endian

    // The first ID3 chunk at the top level of the file, nullopt when there is none.
    static std::optional<Id3Chunk> Find(TagLib::IOStream& stream, Container container);

    // True when Id3v2Editor can edit the tag the chunk holds.
    bool Editable() const;
    // Reads our "_v2" fields from the tag (see ReadId3v2TagFields).
    void ReadFields(FieldValues& values, std::set<std::string>& unreadable) const;
    // Sets the frames (as Id3v2Editor::Apply takes them) and puts the chunk
    // back, fixing its size and the container's; false when the tag cannot be
    // edited or the sizes cannot hold the result.
    bool Apply(TagLib::IOStream& stream, const std::vector<std::pair<std::string, std::string>>& frames) const;

private:
    Id3Chunk(Container container, long offset, std::string id, std::string data, long length)
        : m_container(container), m_offset(offset), m_id(std::move(id)), m_data(std::move(data)), m_length(length) {}

    Container m_container;
    long m_offset;      // of the chunk header
    std::string m_id;   // "id3 " or "ID3 "
    std::string m_data; // the chunk's data, without its pad byte
    long m_length;      // header, data and pad byte, as in the file
};

} // namespace sorakin::tags
