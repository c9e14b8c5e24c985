// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/RiffInfoList.h"

#include "tagmodule/StreamBytes.h"

#include <algorithm>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "tagmodule/LegacyText.h"

namespace sorakin::tags {
namespace {

// An INFO list larger than this is not a text list; it is left alone.
constexpr unsigned kMaxListSize = 16u << 20;

// Builds the value from the highest byte down, so 24 01 00 00 gives 0x124 = 292. The caller makes
// sure that four bytes exist at this position.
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

// Four printable ASCII characters, as every chunk id is.
bool IsChunkId(const std::string& header) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
        // 0x7E.
        if (header[i] < 0x20 || header[i] > 0x7E) {
            return false;
        }
    }
    return true;
}

TagLib::ByteVector ToByteVector(const std::string& bytes) {
    return TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()));
}

} // namespace

bool RiffInfoList::IsForm(TagLib::IOStream& stream, const char* form) {
    const std::string header = ReadAt(stream, 0, 12);
    // The size is tested first because compare throws when its start lies beyond the string. The
    // form has to be four characters long to match.
    return header.size() == 12 && header.compare(0, 4, "RIFF") == 0 && header.compare(8, 4, form) == 0;
}

void RiffInfoList::ReadListAt(TagLib::IOStream& stream, long offset, unsigned size, long next) {
    const std::string data = ReadAt(stream, offset + 8, size);
    if (data.size() == size && data.compare(0, 4, "INFO") == 0) {
        // The length covers header and pad byte, since WriteTo replaces that many bytes. A last
        // list may lack its pad byte: at offset 100 with size 51, next is 160, but with the RIFF
        // data ending at 159 the length is 59.
        m_lists.push_back(ParseList(data, offset, std::min(next, m_riffEnd) - offset));
    }
}

void RiffInfoList::SearchLists(TagLib::IOStream& stream, long from) {
    // Block by block, each overlapping the next by a list's header and form.
    constexpr long kBlock = 1L << 20;
    // "LIST", the size and "INFO" take 12 bytes, so a header that starts on a block's last byte is
    // still seen whole.
    constexpr long kOverlap = 12;
    for (long blockStart = from; blockStart + kOverlap <= m_riffEnd;) {
        const long blockLength = std::min(kBlock + kOverlap, m_riffEnd - blockStart);
        const std::string block = ReadAt(stream, blockStart, static_cast<unsigned long>(blockLength));
        long resume = blockStart + kBlock;
        for (std::size_t at = block.find("LIST"); at != std::string::npos; at = block.find("LIST", at + 1)) {
            if (at + kOverlap > block.size() || block.compare(at + 8, 4, "INFO") != 0) {
                continue;
            }
            const unsigned size = LittleEndian32(block, at + 4);
            const long start = blockStart + static_cast<long>(at);
            const long next = start + 8 + static_cast<long>(size) + static_cast<long>(size & 1);
            // Audio bytes can look like a list header by chance; a hit whose size does not fit is
            // passed over and the search goes on one byte later.
            if (size >= 4 && size <= kMaxListSize && next <= m_riffEnd + 1) {
                ReadListAt(stream, start, size, next);
                resume = next; // the search goes on behind the list
                break;
            }
        }
        if (static_cast<long>(block.size()) < blockLength) {
            return;
        }
        blockStart = resume;
    }
}

bool RiffInfoList::Read(TagLib::IOStream& stream, const char* form) {
    *this = RiffInfoList();
    if (!IsForm(stream, form)) {
        return false;
    }
    const long length = stream.length();
    m_riffSize = LittleEndian32(ReadAt(stream, 0, 12), 4);
    // The smaller end counts: a size field of 1000 gives 900 in a 900-byte file, and 1008 in a
    // longer one, whose bytes behind that are not walked.
    m_riffEnd = std::min<long>(length, 8L + static_cast<long>(m_riffSize));
    long offset = 12;
    bool hasData = false;
    bool broken = false;
    while (offset + 8 <= m_riffEnd) {
        const std::string header = ReadAt(stream, offset, 8);
        if (header.size() != 8) {
            return hasData;
        }
        // WAVE and RMP3 hold their audio in "data", AVI in the list "movi".
        hasData = hasData || header.compare(0, 4, "data") == 0 ||
                  (header.compare(0, 4, "LIST") == 0 && ReadAt(stream, offset + 8, 4) == "movi");
        // The audio chunk has been noted before its size is checked, so a file cut off inside its
        // audio still reads as true.
        const unsigned size = LittleEndian32(header, 4);
        const long next = offset + 8 + static_cast<long>(size) + static_cast<long>(size & 1);
        // One byte past the end is allowed, for a last chunk of odd size written without its pad
        // byte.
        if (!IsChunkId(header) || next > m_riffEnd + 1) {
            broken = true; // a chunk whose header makes no sense, or that runs past the end
            break;
        }
        if (header.compare(0, 4, "LIST") == 0 && size >= 4 && size <= kMaxListSize) {
            ReadListAt(stream, offset, size, next);
        }
        offset = next;
    }
    if (broken) {
        SearchLists(stream, offset);
    }
    // True only when the chunks fill the RIFF data exactly. After a broken chunk, stray bytes or a
    // missing pad byte it stays false, and WriteTo will not add a new list.
    m_walkComplete = offset == m_riffEnd;
    return hasData;
}

RiffInfoList::List RiffInfoList::ParseList(const std::string& data, long offset, long length) {
    List list;
    list.offset = offset;
    list.length = length;
    // Subchunks start behind the four bytes of "INFO".
    std::size_t at = 4;
    while (at + 8 <= data.size()) {
        const unsigned size = LittleEndian32(data, at + 4);
        // Compared by subtraction, which cannot wrap because the loop condition leaves at least 8
        // bytes. A subchunk that claims more than is left goes into the tail with all that
        // follows.
        if (size > data.size() - at - 8) {
            break;
        }
        const std::size_t itemLength = std::min<std::size_t>(8 + size + (size & 1), data.size() - at);
        list.items.push_back({data.substr(at, 4), data.substr(at, itemLength)});
        at += itemLength;
    }
    list.tail = data.substr(at);
    return list;
}

std::optional<std::string> RiffInfoList::Get(const std::string& id) const {
    return m_lists.empty() ? std::nullopt : Get(0, id);
}

void RiffInfoList::Set(const std::string& id, const std::string& bytes) {
    if (m_lists.empty()) {
        // The new list keeps offset -1, which tells WriteTo to insert it instead of replacing one.
        m_lists.emplace_back();
    }
    Set(0, id, bytes);
}

std::optional<std::string> RiffInfoList::Get(std::size_t list, const std::string& id) const {
    if (list >= m_lists.size()) {
        return std::nullopt;
    }
    for (const auto& item : m_lists[list].items) {
        if (item.id == id) {
            const unsigned size = LittleEndian32(item.raw, 4);
            return std::string(UpToNul(item.raw.substr(8, size)));
        }
    }
    return std::nullopt;
}

void RiffInfoList::Set(std::size_t list, const std::string& id, const std::string& bytes) {
    if (list >= m_lists.size()) {
        return;
    }
    List& target = m_lists[list];
    target.changed = true;
    auto it = target.items.begin();
    while (it != target.items.end() && it->id != id) {
        ++it;
    }
    if (bytes.empty()) {
        if (it != target.items.end()) {
            target.items.erase(it);
        }
        return;
    }
    // The size counts the closing NUL but not the pad byte: "ABCD" gives size 5 and 8 + 5 + 1 = 14
    // bytes in all, "ABC" gives size 4 and 12 bytes without a pad.
    const auto size = static_cast<unsigned>(bytes.size() + 1);
    std::string raw = id + ToLittleEndian32(size) + bytes + '\0';
    if (size & 1) {
        raw += '\0';
    }
    if (it != target.items.end()) {
        it->raw = std::move(raw);
    } else {
        target.items.push_back({id, std::move(raw)});
    }
}

std::string RiffInfoList::Render(const List& list) {
    std::string data = "INFO";
    for (const auto& item : list.items) {
        data += item.raw;
    }
    data += list.tail;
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
    // The last list first, so that the offsets of those before it stay true.
    std::vector<const List*> changed;
    for (const List& list : m_lists) {
        // Removing a field from a file without a list leaves an empty new list, which needs no
        // writing.
        if (list.changed && !(list.offset < 0 && list.items.empty())) {
            changed.push_back(&list);
        }
    }
    // With lists at 100 and 5000, growing the one at 5000 first leaves 100 valid. A new list, at
    // -1, is always alone here, since Set makes one only when there is none.
    std::sort(changed.begin(), changed.end(), [](const List* a, const List* b) { return a->offset > b->offset; });
    long delta = 0;
    std::vector<std::pair<const List*, std::string>> chunks;
    for (const List* list : changed) {
        if (list->offset < 0 && !m_walkComplete) {
            return false; // no safe place to add a list
        }
        // A list left with neither subchunks nor tail becomes an empty string, and its whole chunk
        // is taken out of the file below.
        std::string chunk = list->items.empty() && list->tail.empty() ? std::string() : Render(*list);
        // A list going from 60 to 74 bytes adds 14; a new one adds its full length.
        delta += static_cast<long>(chunk.size()) - (list->offset >= 0 ? list->length : 0);
        chunks.emplace_back(list, std::move(chunk));
    }
    if (chunks.empty()) {
        return true;
    }
    const long newRiffSize = static_cast<long>(m_riffSize) + delta;
    // Checked before the first write, so a size that the 32-bit field cannot hold leaves the file
    // untouched. The form alone takes 4 bytes.
    if (newRiffSize < 4 || newRiffSize > 0xFFFFFFFFL) {
        return false;
    }
    for (const auto& [list, chunk] : chunks) {
        // A new list goes to the end of the RIFF data, ahead of any bytes that follow it, and
        // replaces nothing.
        const long at = list->offset >= 0 ? list->offset : m_riffEnd;
        const long replaced = list->offset >= 0 ? list->length : 0;
        if (chunk.empty()) {
            stream.removeBlock(static_cast<unsigned long>(at), static_cast<unsigned long>(replaced));
        } else {
            stream.insert(ToByteVector(chunk), static_cast<unsigned long>(at), static_cast<unsigned long>(replaced));
        }
    }
    // The size field sits right behind "RIFF", ahead of every list, so the changes above have not
    // moved it.
    stream.seek(4);
    stream.writeBlock(ToByteVector(ToLittleEndian32(static_cast<unsigned>(newRiffSize))));
    return true;
}

} // namespace sorakin::tags
