// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/StreamBytes.h"

namespace sorakin::tags {

// Moves the stream's position. Past the file's end the string comes back shorter than length.
std::string ReadAt(TagLib::IOStream& stream, long offset, unsigned long length) {
    stream.seek(offset);
    const TagLib::ByteVector block = stream.readBlock(length);
    return std::string(block.data(), block.size());
}

} // namespace sorakin::tags
