// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/FlacMetadata.h"

#include "tagmodule/StreamBytes.h"

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

namespace sorakin::tags {
namespace {

// Parses the metadata blocks of a FLAC stream into memory and writes them back with a new comment.
// Read finds the marker, walks the block headers up to the one flagged last, and splits the first
// comment block into vendor and entries. WriteTo renders those entries, lets a padding block
// absorb the change in size if it can, and then either patches the differing bytes or replaces the
// whole metadata area. It depends on the offsets and blocks stored by a successful Read of the
// same, unchanged stream.
constexpr int kStreamInfo = 0;
constexpr int kPadding = 1;
constexpr int kComment = 4;
// The largest length that the three size bytes of a block header can hold.
constexpr unsigned long kMaxBlock = 0xFFFFFF;
// More metadata than this is no music file of ours.
constexpr long kMaxMetadata = 64L << 20;

// Goes from the last byte to the first, so 01 02 00 00 gives 0x0201, or 513. The caller must make
// sure that four bytes exist at this position.
unsigned long Read32Le(const std::string& bytes, std::size_t at) {
    unsigned long value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string Le32(unsigned long value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The top bit of the first byte marks the last block and the other seven hold the type; the length
// follows in big-endian order. A last comment block of 300 bytes gives 84 00 01 2C.
std::string BlockHeader(int type, bool last, std::size_t length) {
    std::string header(4, '\0');
    header[0] = static_cast<char>((last ? 0x80 : 0) | type);
    header[1] = static_cast<char>((length >> 16) & 0xFF);
    header[2] = static_cast<char>((length >> 8) & 0xFF);
    header[3] = static_cast<char>(length & 0xFF);
    return header;
}

// Bytes from the start of the stream: read in one piece as far as metadata
// without pictures goes, and one read more for each block that runs past it.
class HeadBytes {
public:
    explicit HeadBytes(TagLib::IOStream& stream) : m_stream(stream), m_head(ReadAt(stream, 0, kHead)) {}

    // Up to length bytes from offset, fewer where the stream ends.
    std::string At(long offset, unsigned long length) const {
        // Only a range that lies wholly in the buffer is served from it. Comparing with the space
        // left, rather than adding offset and length, avoids an overflow. With a full 16384-byte
        // buffer, 4 bytes at 16380 come from memory, while 5 bytes there cause a read.
        if (offset >= 0 && static_cast<unsigned long>(offset) <= m_head.size() &&
            length <= m_head.size() - static_cast<unsigned long>(offset)) {
            return m_head.substr(static_cast<std::size_t>(offset), length);
        }
        return ReadAt(m_stream, offset, length);
    }

private:
    static constexpr unsigned long kHead = 16 * 1024;
    TagLib::IOStream& m_stream;
    std::string m_head;
};

// An ID3v2 tag some writers put before "fLaC": its whole length, 0 when there is none.
long Id3v2Length(const HeadBytes& bytes) {
    const std::string head = bytes.At(0, 10);
    if (head.size() < 10 || head.compare(0, 3, "ID3") != 0) {
        return 0;
    }
    long size = 0;
    for (int i = 6; i < 10; ++i) {
        // Each size byte carries seven bits, so 00 00 02 01 means 2 * 128 + 1 = 257.
        size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
    }
    const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
    // The stored size leaves out the 10-byte header and the optional footer: a size of 257 gives
    // 267, or 277 with a footer.
    return 10 + size + (footer ? 10 : 0);
}

bool ParseComment(const std::string& body, std::string& vendor, VorbisEntries& entries) {
    // Two 32-bit numbers are the least a comment holds: the vendor's length and the count of
    // lines.
    if (body.size() < 8) {
        return false;
    }
    const unsigned long vendorLength = Read32Le(body, 0);
    // Keeping 8 bytes aside guarantees that the line count after the vendor can still be read.
    if (vendorLength > body.size() - 8) {
        return false;
    }
    vendor = body.substr(4, vendorLength);
    std::size_t at = 4 + vendorLength;
    const unsigned long count = Read32Le(body, at);
    at += 4;
    for (unsigned long i = 0; i < count; ++i) {
        // The position never passes the end of the body, so this unsigned subtraction can't wrap.
        // A count that is too high fails here once the bytes run out.
        if (body.size() - at < 4) {
            return false;
        }
        const unsigned long length = Read32Le(body, at);
        if (length > body.size() - at - 4) {
            return false;
        }
        const std::string line = body.substr(at + 4, length);
        at += 4 + length;
        // Only the first equals sign separates, so "A=b=c" becomes key "A" and value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            // The flag lets RenderComment tell a line without "=" from one with an empty value and
            // write both back as they were.
            entries.push_back({line, std::string(), false});
        } else {
            entries.push_back({line.substr(0, equals), line.substr(equals + 1), true});
        }
    }
    return true;
}

} // namespace

// Starts from an empty object, so nothing survives from an earlier read. After a false result the
// members may be partly filled and must not be used.
bool FlacMetadata::Read(TagLib::IOStream& stream) {
    *this = FlacMetadata();
    const long fileLength = stream.length();
    const HeadBytes bytes(stream);
    const long marker = Id3v2Length(bytes);
    if (bytes.At(marker, 4) != "fLaC") {
        return false;
    }
    m_start = marker + 4;
    long offset = m_start;
    bool last = false;
    bool hasComment = false;
    while (!last) {
        const std::string header = bytes.At(offset, 4);
        if (header.size() != 4) {
            return false;
        }
        last = (static_cast<unsigned char>(header[0]) & 0x80) != 0;
        const int type = static_cast<unsigned char>(header[0]) & 0x7F;
        const unsigned long length = (static_cast<unsigned long>(static_cast<unsigned char>(header[1])) << 16) |
                                     (static_cast<unsigned long>(static_cast<unsigned char>(header[2])) << 8) |
                                     static_cast<unsigned char>(header[3]);
        // The block's end is checked before its body is read, so a false length can't ask for
        // bytes beyond the file. Type 0x7F is invalid in FLAC.
        if (offset + 4 + static_cast<long>(length) > fileLength || offset + 4 - m_start > kMaxMetadata ||
            type == 0x7F) {
            return false;
        }
        // STREAMINFO must come first with its fixed 34 bytes; WriteTo relies on this when it
        // inserts a comment block at index 1.
        if (m_blocks.empty() && (type != kStreamInfo || length != 34)) {
            return false;
        }
        Block block{type, bytes.At(offset + 4, length)};
        if (type == kComment && !hasComment) {
            // A second comment block is kept as it is; players read the first.
            if (!ParseComment(block.body, m_vendor, m_entries)) {
                return false;
            }
            hasComment = true;
        }
        m_blocks.push_back(std::move(block));
        offset += 4 + static_cast<long>(length);
    }
    m_length = offset - m_start;
    return true;
}

std::optional<std::string> FlacMetadata::RenderComment() const {
    std::string body = Le32(m_vendor.size()) + m_vendor + Le32(m_entries.size());
    for (const auto& entry : m_entries) {
        const std::string line = entry.hasSeparator ? entry.key + "=" + entry.value : entry.key;
        body += Le32(line.size()) + line;
    }
    if (body.size() > kMaxBlock) {
        return std::nullopt;
    }
    return body;
}

// The object keeps describing the file as it was read. After a write that changes the metadata,
// call Read again before writing once more.
bool FlacMetadata::WriteTo(TagLib::IOStream& stream) const {
    if (stream.readOnly() || m_blocks.empty()) {
        return false;
    }
    const auto comment = RenderComment();
    if (!comment) {
        return false;
    }
    std::vector<Block> blocks = m_blocks;
    long oldSize = 0;
    bool placed = false;
    for (auto& block : blocks) {
        // Only the first comment block is replaced, the same one that Read parsed.
        if (block.type == kComment && !placed) {
            oldSize = static_cast<long>(block.body.size());
            block.body = *comment;
            placed = true;
        }
    }
    if (!placed) {
        blocks.insert(blocks.begin() + 1, Block{kComment, *comment});
        // With -4 as the old size, a new 40-byte comment counts as a growth of 44.
        oldSize = -4; // the new block's header needs room too
    }
    // The padding block takes up the difference, when it can; without one the file
    // grows or shrinks, so that a restore gives the same bytes back either way.
    const long growth = static_cast<long>(comment->size()) - oldSize;
    bool absorbed = growth == 0;
    for (auto& block : blocks) {
        // If the comment grows from 300 to 320 bytes, a 100-byte padding block shrinks to 80 and
        // the total stays the same. Negative growth enlarges the padding instead, up to the block
        // limit. A padding block may shrink to an empty body, but its header stays.
        if (!absorbed && block.type == kPadding && static_cast<long>(block.body.size()) >= growth &&
            static_cast<long>(block.body.size()) - growth <= static_cast<long>(kMaxBlock)) {
            block.body.assign(static_cast<std::size_t>(static_cast<long>(block.body.size()) - growth), '\0');
            absorbed = true;
        }
    }
    std::string rendered;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // The last flag is worked out from the new order, since an inserted comment may now follow
        // what used to be the last block.
        rendered += BlockHeader(blocks[i].type, i + 1 == blocks.size(), blocks[i].body.size());
        rendered += blocks[i].body;
    }
    if (static_cast<long>(rendered.size()) == m_length) {
        // Same size: only the bytes that differ are written. The blocks as read
        // are the bytes there: a block's header follows from its type, place and size.
        std::string old;
        old.reserve(rendered.size());
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            old += BlockHeader(m_blocks[i].type, i + 1 == m_blocks.size(), m_blocks[i].body.size());
            old += m_blocks[i].body;
        }
        std::size_t first = 0;
        while (first < rendered.size() && first < old.size() && rendered[first] == old[first]) {
            ++first;
        }
        std::size_t end = rendered.size();
        // Trims the equal tail after the equal head. For "abcdef" against "abXdef", first is 2 and
        // end is 3, so one byte is written. With no difference, both reach the size and nothing is
        // written.
        while (end > first && end <= old.size() && rendered[end - 1] == old[end - 1]) {
            --end;
        }
        if (first < end) {
            stream.seek(m_start + static_cast<long>(first));
            stream.writeBlock(TagLib::ByteVector(rendered.data() + first, static_cast<unsigned>(end - first)));
        }
        return true;
    }
    // Replaces the old metadata area with one of another size, which moves the audio behind it.
    stream.insert(TagLib::ByteVector(rendered.data(), static_cast<unsigned>(rendered.size())),
                  static_cast<unsigned long>(m_start), static_cast<unsigned long>(m_length));
    return true;
}

} // namespace sorakin::tags
