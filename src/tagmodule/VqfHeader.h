// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The header of a TwinVQ (VQF) file: "TWIN", an 8-byte version, the size of the
// subchunks that follow (big-endian), the subchunks (id, big-endian size, data)
// and the "DATA" marker before the audio. Subchunks nobody set keep their bytes
// and order; the audio moves only when the header changes size.

#include <optional>
#include <string>
#include <vector>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class VqfHeader {
public:
    // False when the stream is no VQF file or its subchunks run past the "DATA" marker.
    bool Read(TagLib::IOStream& stream);

    // The subchunk's data, nullopt when there is none of this id.
    std::optional<std::string> Get(const std::string& id) const;
    // Replaces the first subchunk of this id, or adds one before the marker; empty data removes it.
    void Set(const std::string& id, const std::string& data);

    // Writes the subchunks and their size back; false when they no longer fit the size field.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    struct SubChunk {
        std::string id;
        std::string data;
    };

    std::vector<SubChunk> m_chunks;
    long m_end = 0;              // offset of the "DATA" marker
    long m_sizeBeyondChunks = 0; // what the size field counts past the subchunks (some writers count the marker)
};

} // namespace sorakin::tags
