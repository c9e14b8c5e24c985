// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3v1Block.h"

#include <cstring>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "tagmodule/LegacyText.h"

namespace sorakin::tags {
namespace {

// Reads, changes and writes the fixed 128-byte ID3v1 tag as one string of bytes. A block comes
// from ReadFrom or Empty, SetField changes cells in place without altering the length, and WriteTo
// puts the whole block at the end of a stream.
constexpr std::size_t kFieldWidth = 30;
constexpr std::size_t kTrackMarker = 125; // 0 here and a track number after it: ID3v1.1
constexpr std::size_t kTrack = 126;

bool HasTagAtEnd(TagLib::IOStream& stream, TagLib::ByteVector& block) {
    const long length = stream.length();
    // A shorter stream would give a negative seek position.
    if (length < Id3v1Block::kSize) {
        return false;
    }
    stream.seek(length - Id3v1Block::kSize);
    block = stream.readBlock(Id3v1Block::kSize);
    return block.size() == static_cast<unsigned>(Id3v1Block::kSize) && block.startsWith("TAG");
}

} // namespace

std::optional<Id3v1Block> Id3v1Block::ReadFrom(TagLib::IOStream& stream) {
    TagLib::ByteVector block;
    if (!HasTagAtEnd(stream, block)) {
        return std::nullopt;
    }
    // The size is passed along because the block normally contains NUL bytes, which would
    // otherwise cut the string short.
    return Id3v1Block(std::string(block.data(), block.size()));
}

Id3v1Block Id3v1Block::Empty() {
    std::string bytes(kSize, '\0');
    std::memcpy(bytes.data(), "TAG", 3);
    // The last byte is the genre, where 0 would mean Blues; 0xFF stands for none.
    bytes[kSize - 1] = static_cast<char>(0xFF);
    return Id3v1Block(bytes);
}

std::size_t Id3v1Block::Offset(Field field) {
    switch (field) {
    case Field::Title:
        return 3;
    case Field::Artist:
        return 33;
    case Field::Album:
        return 63;
    case Field::Comment:
        // The comment starts at 97 because the four bytes of the year, at 93, follow the album.
        return 97;
    }
    return 3;
}

std::size_t Id3v1Block::Width(Field field) const {
    // Bytes 125 and 126 are the last two of the 30-byte comment, so a track number leaves 28 for
    // text.
    if (field == Field::Comment && m_bytes[kTrackMarker] == '\0' && m_bytes[kTrack] != '\0') {
        return kFieldWidth - 2;
    }
    return kFieldWidth;
}

std::string Id3v1Block::FieldBytes(Field field) const {
    return std::string(UpToNul(std::string_view(m_bytes).substr(Offset(field), Width(field))));
}

void Id3v1Block::SetField(Field field, const std::string& bytes) {
    const std::size_t width = Width(field);
    std::string cell = bytes.substr(0, width);
    // NUL filling wipes what remains of a longer old value, and the equal width keeps the later
    // cells in place.
    cell.resize(width, '\0');
    m_bytes.replace(Offset(field), width, cell);
}

bool Id3v1Block::WriteTo(TagLib::IOStream& stream) const {
    if (stream.readOnly()) {
        return false;
    }
    TagLib::ByteVector existing;
    if (HasTagAtEnd(stream, existing)) {
        // Going back over the existing tag keeps a second write from adding another 128 bytes.
        stream.seek(stream.length() - kSize);
    } else {
        stream.seek(0, TagLib::IOStream::End);
    }
    stream.writeBlock(TagLib::ByteVector(m_bytes.data(), static_cast<unsigned>(m_bytes.size())));
    return true;
}

} // namespace sorakin::tags
