// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The metadata blocks at the start of a FLAC file, edited in place: the Vorbis
// comment is rewritten with its lines in their order, and the padding block
// gives or takes the difference, so the audio and every other block keep their
// bytes and usually their place.

#include <optional>
#include <string>
#include <vector>

#include "tagmodule/VorbisFields.h"

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class FlacMetadata {
public:
    // Walks the blocks; false when the stream holds no FLAC stream header with
    // its STREAMINFO block, or a block runs past the end of the file.
    bool Read(TagLib::IOStream& stream);

    // The comment's lines; empty when the file has no comment block.
    const VorbisEntries& Entries() const { return m_entries; }
    void SetEntries(VorbisEntries entries) { m_entries = std::move(entries); }

    // Writes the blocks back with the comment as set; false when it does not fit a block.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    struct Block {
        int type = 0;
        std::string body;
    };

    std::optional<std::string> RenderComment() const;

    long m_start = 0;  // offset of the first block header, after "fLaC"
    long m_length = 0; // bytes of every block with its header
    std::vector<Block> m_blocks;
    std::string m_vendor;
    VorbisEntries m_entries;
};

} // namespace sorakin::tags
