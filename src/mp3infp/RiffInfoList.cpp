/*
 * Finds the INFO list among the top-level chunks of a RIFF file, edits it in memory and splices it
 * back. Read walks the chunks, records where the list lies and where the RIFF data ends, and has
 * ParseList cut the list into raw subchunks. Get and Set work on those alone, and WriteTo renders
 * them over the old span. The recorded offsets are not updated by WriteTo, so Read has to run
 * again before another write.
 */
#include "mp3infp/RiffInfoList.h"

#include <algorithm>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "mp3infp/LegacyText.h"

namespace sorakin::tags {
namespace {

// An INFO list larger than this is not a text list; it is left alone.
constexpr unsigned kMaxListSize = 16u << 20;

// Needs four bytes from at onwards; the callers check that. The loop starts at the highest byte:
// 2C 01 00 00 gives 0x012C, which is 300.
unsigned LittleEndian32(const std::string& bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string ToLittleEndian32(unsigned value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The result is shorter than length when the stream ends early, which is why IsForm and Read
// compare sizes.
std::string ReadAt(TagLib::IOStream& stream, long offset, unsigned long length) {
    stream.seek(offset);
    const TagLib::ByteVector block = stream.readBlock(length);
    return std::string(block.data(), block.size());
}

TagLib::ByteVector ToByteVector(const std::string& bytes) {
    return TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()));
}

} // namespace

bool RiffInfoList::IsForm(TagLib::IOStream& stream, const char* form) {
    const std::string header = ReadAt(stream, 0, 12);
    return header.size() == 12 && header.compare(0, 4, "RIFF") == 0 && header.compare(8, 4, form) == 0;
}

bool RiffInfoList::Read(TagLib::IOStream& stream, const char* form) {
    *this = RiffInfoList();
    if (!IsForm(stream, form)) {
        return false;
    }
    const long length = stream.length();
    m_riffSize = LittleEndian32(ReadAt(stream, 0, 12), 4);
    // The RIFF size leaves out the first 8 bytes, hence the 8 added here. The minimum keeps the
    // walk inside a file that is shorter than its header claims.
    m_riffEnd = std::min<long>(length, 8L + static_cast<long>(m_riffSize));
    long offset = 12;
    bool hasData = false;
    while (offset + 8 <= m_riffEnd) {
        const std::string header = ReadAt(stream, offset, 8);
        if (header.size() != 8) {
            return hasData;
        }
        // WAVE and RMP3 hold their audio in "data", AVI in the list "movi".
        hasData = hasData || header.compare(0, 4, "data") == 0 ||
                  (header.compare(0, 4, "LIST") == 0 && ReadAt(stream, offset + 8, 4) == "movi");
        const unsigned size = LittleEndian32(header, 4);
        // Chunk data is padded to an even length, and the pad byte is not counted in size: a chunk
        // at 12 with size 5 ends at 12 + 8 + 5 + 1 = 26.
        const long next = offset + 8 + static_cast<long>(size) + static_cast<long>(size & 1);
        // The one byte of slack admits a last odd-sized chunk whose pad byte is missing. In the
        // example above, with m_riffEnd at 25, next is 26 and still passes.
        if (next > m_riffEnd + 1) {
            return hasData; // a chunk that runs past the end: read what came before it
        }
        // Only the first INFO list is taken; later ones stay in the file as they are. A size below
        // 4 has no room for the list type.
        if (m_listOffset < 0 && header.compare(0, 4, "LIST") == 0 && size >= 4 && size <= kMaxListSize) {
            const std::string data = ReadAt(stream, offset + 8, size);
            if (data.size() == size && data.compare(0, 4, "INFO") == 0) {
                m_listOffset = offset;
                // Cut at m_riffEnd so that a missing pad byte is not counted among the bytes to
                // replace.
                m_listLength = std::min(next, m_riffEnd) - offset;
                ParseList(data);
            }
        }
        offset = next;
    }
    // Holds only when the last chunk ends exactly at m_riffEnd. Stray bytes or a missing pad byte
    // leave it false, and WriteTo then refuses to append a new list.
    m_walkComplete = offset == m_riffEnd;
    return hasData;
}

void RiffInfoList::ParseList(const std::string& data) {
    // Skips the "INFO" type at the start of the data.
    std::size_t at = 4;
    while (at + 8 <= data.size()) {
        const unsigned size = LittleEndian32(data, at + 4);
        // The loop condition guarantees at + 8 <= data.size(), so this subtraction cannot wrap
        // around, whereas adding a huge size to at might.
        if (size > data.size() - at - 8) {
            break;
        }
        // The last subchunk may lack its pad byte; the minimum then keeps raw to the bytes that
        // exist.
        const std::size_t length = std::min<std::size_t>(8 + size + (size & 1), data.size() - at);
        m_items.push_back({data.substr(at, 4), data.substr(at, length)});
        at += length;
    }
    m_tail = data.substr(at);
}

std::optional<std::string> RiffInfoList::Get(const std::string& id) const {
    for (const auto& item : m_items) {
        if (item.id == id) {
            // In range for substr, since ParseList checked this size against the data or Set wrote
            // it. With duplicate ids the first one counts, as in Set.
            const unsigned size = LittleEndian32(item.raw, 4);
            return std::string(UpToNul(item.raw.substr(8, size)));
        }
    }
    return std::nullopt;
}

void RiffInfoList::Set(const std::string& id, const std::string& bytes) {
    auto it = m_items.begin();
    while (it != m_items.end() && it->id != id) {
        ++it;
    }
    if (bytes.empty()) {
        if (it != m_items.end()) {
            m_items.erase(it);
        }
        return;
    }
    // The size counts the closing NUL but not the pad byte: "abc" gives 4 and no pad, "ab" gives 3
    // and one pad byte, and both take 12 bytes with the header.
    const auto size = static_cast<unsigned>(bytes.size() + 1);
    std::string raw = id + ToLittleEndian32(size) + bytes + '\0';
    if (size & 1) {
        raw += '\0';
    }
    if (it != m_items.end()) {
        it->raw = std::move(raw);
    } else {
        m_items.push_back({id, std::move(raw)});
    }
}

std::string RiffInfoList::Render() const {
    std::string data = "INFO";
    for (const auto& item : m_items) {
        data += item.raw;
    }
    data += m_tail;
    // The size covers "INFO", the subchunks and the tail, but neither the 8-byte header nor the
    // pad byte added below.
    std::string chunk = "LIST" + ToLittleEndian32(static_cast<unsigned>(data.size())) + data;
    if (chunk.size() & 1) {
        chunk += '\0';
    }
    return chunk;
}

bool RiffInfoList::WriteTo(TagLib::IOStream& stream) const {
    if (stream.readOnly()) {
        return false;
    }
    // No list in the file and nothing to add counts as success, without a write.
    if (m_listOffset < 0 && m_items.empty()) {
        return true;
    }
    if (m_listOffset < 0 && !m_walkComplete) {
        return false; // no safe place to add a list
    }
    // A list left without subchunks or tail is removed whole instead of being kept as a bare
    // "INFO".
    const std::string chunk = m_items.empty() && m_tail.empty() ? std::string() : Render();
    const long at = m_listOffset >= 0 ? m_listOffset : m_riffEnd;
    const long replaced = m_listOffset >= 0 ? m_listLength : 0;
    // May be negative. Replacing 40 bytes with 52 gives 12, so a RIFF size of 1000 becomes 1012.
    const long delta = static_cast<long>(chunk.size()) - replaced;
    const long newRiffSize = static_cast<long>(m_riffSize) + delta;
    // The form type after the size field accounts for the lower limit of 4; the upper one is what
    // the 32-bit field can hold.
    if (newRiffSize < 4 || newRiffSize > 0xFFFFFFFFL) {
        return false;
    }
    if (chunk.empty()) {
        stream.removeBlock(static_cast<unsigned long>(at), static_cast<unsigned long>(replaced));
    } else {
        stream.insert(ToByteVector(chunk), static_cast<unsigned long>(at), static_cast<unsigned long>(replaced));
    }
    // The size field sits before all chunks, so the splice above did not move it.
    stream.seek(4);
    stream.writeBlock(ToByteVector(ToLittleEndian32(static_cast<unsigned>(newRiffSize))));
    return true;
}

} // namespace sorakin::tags
