// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/VqfHeader.h"

#include "tagmodule/StreamBytes.h"

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

namespace sorakin::tags {
namespace {

// Parses the subchunks of a TwinVQ header into memory, lets them be changed by id and writes them
// back over the old ones. Read has to succeed first: it records where the "DATA" marker starts and
// how far the size field reaches past the subchunks, and WriteTo needs both. Set changes memory
// only. WriteTo leaves m_end as it was, so after a write that changes the header's size, Read must
// run again before the next one.
constexpr long kFirstChunk = 16; // "TWIN", version, size
// A header larger than this is no tag header of ours.
constexpr unsigned long kMaxHeader = 16ul << 20;

unsigned long BigEndian32(const std::string& bytes, std::size_t at) {
    unsigned long value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string ToBigEndian32(unsigned long value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[3 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

} // namespace

bool VqfHeader::Read(TagLib::IOStream& stream) {
    *this = VqfHeader();
    const std::string head = ReadAt(stream, 0, kFirstChunk);
    if (head.size() != kFirstChunk || head.compare(0, 4, "TWIN") != 0) {
        return false;
    }
    const unsigned long size = BigEndian32(head, 12);
    // The limit is tested first, so the cast and the sum stay small and a damaged size field
    // cannot cause a huge read.
    if (size > kMaxHeader || kFirstChunk + static_cast<long>(size) > stream.length()) {
        return false;
    }
    // Four bytes more than the size counts, because the marker may lie just past the counted
    // bytes.
    const std::string chunks = ReadAt(stream, kFirstChunk, size + 4);
    std::size_t at = 0;
    while (true) {
        // at never passes chunks.size(), as each length is checked before it is added, so this
        // unsigned subtraction cannot wrap.
        if (chunks.size() - at < 4) {
            return false; // no "DATA" marker
        }
        if (chunks.compare(at, 4, "DATA") == 0) {
            break;
        }
        if (chunks.size() - at < 8) {
            return false;
        }
        const unsigned long length = BigEndian32(chunks, at + 4);
        if (length > chunks.size() - at - 8) {
            return false;
        }
        m_chunks.push_back({chunks.substr(at, 4), chunks.substr(at + 8, length)});
        at += 8 + length;
    }
    m_end = kFirstChunk + static_cast<long>(at);
    // One subchunk with 5 data bytes leaves at at 13 and m_end at 29; a size field of 13 gives 0
    // here, and one of 17, which counts the marker, gives 4.
    m_sizeBeyondChunks = static_cast<long>(size) - static_cast<long>(at);
    return m_sizeBeyondChunks >= 0 && m_sizeBeyondChunks <= 4;
}

std::optional<std::string> VqfHeader::Get(const std::string& id) const {
    for (const auto& chunk : m_chunks) {
        if (chunk.id == id) {
            return chunk.data;
        }
    }
    return std::nullopt;
}

void VqfHeader::Set(const std::string& id, const std::string& data) {
    for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
        if (it->id == id) {
            if (data.empty()) {
                m_chunks.erase(it);
            } else {
                it->data = data;
            }
            return;
        }
    }
    if (!data.empty()) {
        // Before the data size, which by custom ends the standard subchunks.
        auto at = m_chunks.end();
        // Without a "DSIZ" subchunk the position stays at the end and the new one goes last.
        for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
            if (it->id == "DSIZ") {
                at = it;
                break;
            }
        }
        m_chunks.insert(at, SubChunk{id, data});
    }
}

bool VqfHeader::WriteTo(TagLib::IOStream& stream) const {
    if (stream.readOnly() || m_end < kFirstChunk) {
        return false;
    }
    std::string chunks;
    for (const auto& chunk : m_chunks) {
        chunks += chunk.id + ToBigEndian32(chunk.data.size()) + chunk.data;
    }
    // Adding the excess found by Read keeps a size field that counted the marker counting it.
    const unsigned long size = chunks.size() + static_cast<unsigned long>(m_sizeBeyondChunks);
    if (size > kMaxHeader) {
        return false;
    }
    const std::string header = ToBigEndian32(size) + chunks;
    // The replaced range runs from the size field at offset 12 up to the marker: with m_end at 29
    // that is 17 bytes, 4 of size and 13 of subchunks. The marker and the audio lie outside it and
    // are shifted by TagLib if the new header differs in length.
    stream.insert(TagLib::ByteVector(header.data(), static_cast<unsigned>(header.size())), kFirstChunk - 4,
                  static_cast<unsigned long>(m_end - kFirstChunk + 4));
    return true;
}

} // namespace sorakin::tags
