// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3Chunk.h"

#include <algorithm>

#include <taglib/id3v2tag.h>
#include <taglib/tbytevector.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tfile.h>

#include "tagmodule/Id3v2Editor.h"
#include "tagmodule/Id3v2FieldTable.h"
#include "tagmodule/StreamBytes.h"

namespace sorakin::tags {
namespace {

// Finds the ID3v2 chunk in a RIFF or FORM file and edits it through memory. Find walks the
// top-level chunks and keeps a copy of the tag with its offset and its length in the file.
// ReadFields and Apply work on copies of those bytes, and Apply then replaces the chunk in the
// file and corrects the container's size. The stored offset holds only while the stream is
// unchanged since Find.
constexpr long kHeaderSize = 8;
constexpr long kFormHeaderSize = 12;
// The largest even 32-bit size, so that data and pad byte together still fit the range.
constexpr unsigned long kMaxChunkData = 0xFFFFFFFEul;

// Both orders build the value from its highest byte, which RIFF stores last. The bytes 10 00 00 00
// give 16 for Riff and 0x10000000 for Form. Four bytes must exist at this position.
unsigned ReadSize(const std::string& bytes, std::size_t at, Id3Chunk::Container container) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t index = container == Id3Chunk::Container::Riff ? at + 3 - i : at + i;
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return value;
}

std::string SizeBytes(unsigned long value, Id3Chunk::Container container) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t index = container == Id3Chunk::Container::Riff ? i : 3 - i;
        bytes[index] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TagLib::ByteVector ToByteVector(const std::string& bytes) {
    return TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// A TagLib file over bytes in memory, so that TagLib's ID3v2 reader can read a
// tag that starts them.
class BytesFile : public TagLib::File {
public:
    // The stream is borrowed, not owned, so it must outlive this object.
    explicit BytesFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

} // namespace

std::optional<Id3Chunk> Id3Chunk::Find(TagLib::IOStream& stream, Container container) {
    const std::string head = ReadAt(stream, 0, kFormHeaderSize);
    if (head.size() != kFormHeaderSize || head.compare(0, 4, container == Container::Riff ? "RIFF" : "FORM") != 0) {
        return std::nullopt;
    }
    // The container's size doesn't count its first 8 bytes. The smaller of the two ends wins, so
    // neither a false size nor data appended after the container leads the walk astray.
    const long end = std::min<long>(stream.length(), kHeaderSize + static_cast<long>(ReadSize(head, 4, container)));
    for (long offset = kFormHeaderSize; offset + kHeaderSize <= end;) {
        const std::string header = ReadAt(stream, offset, kHeaderSize);
        if (header.size() != kHeaderSize) {
            break;
        }
        const unsigned size = ReadSize(header, 4, container);
        // Chunks start at even offsets, so data of odd size has a pad byte that the size leaves
        // out: size 5 takes 8 + 5 + 1 = 14 bytes.
        const long next = offset + kHeaderSize + static_cast<long>(size) + static_cast<long>(size & 1);
        if (header.compare(0, 4, "id3 ") == 0 || header.compare(0, 4, "ID3 ") == 0) {
            std::string data = ReadAt(stream, offset + kHeaderSize, size);
            if (data.size() != size) {
                return std::nullopt; // the chunk breaks off
            }
            // If the pad byte would lie past the end, the length leaves it out, so a later
            // replacement doesn't count a byte that isn't there.
            return Id3Chunk(container, offset, header.substr(0, 4), std::move(data), std::min(next, end) - offset);
        }
        offset = next;
    }
    return std::nullopt;
}

bool Id3Chunk::Editable() const {
    TagLib::ByteVector bytes = ToByteVector(m_data);
    TagLib::ByteVectorStream stream(bytes);
    return m_data.compare(0, 3, "ID3") == 0 && Id3v2Editor::CanEdit(stream);
}

void Id3Chunk::ReadFields(FieldValues& values, std::set<std::string>& unreadable) const {
    TagLib::ByteVector bytes = ToByteVector(m_data);
    TagLib::ByteVectorStream stream(bytes);
    BytesFile file(&stream);
    const TagLib::ID3v2::Tag tag(&file, 0);
    ReadId3v2TagFields(tag, stream, values, unreadable);
}

bool Id3Chunk::Apply(TagLib::IOStream& stream, const std::vector<std::pair<std::string, std::string>>& frames) const {
    if (!Editable() || stream.readOnly()) {
        return false;
    }
    TagLib::ByteVector bytes = ToByteVector(m_data);
    TagLib::ByteVectorStream edited(bytes);
    // The edit happens on the copy in memory, so any result other than Written leaves the file as
    // it was.
    if (Id3v2Editor::Apply(edited, frames) != Id3v2Editor::Result::Written) {
        return false;
    }
    const TagLib::ByteVector* data = edited.data();
    if (data->size() > kMaxChunkData) {
        return false;
    }
    std::string chunk = m_id + SizeBytes(data->size(), m_container) + std::string(data->data(), data->size());
    // The header has 8 bytes, so the whole chunk is odd exactly when its data is. The pad byte is
    // added after the size was written and isn't counted in it.
    if (chunk.size() & 1) {
        chunk += '\0';
    }
    const std::string head = ReadAt(stream, 0, kFormHeaderSize);
    // Only the difference between the new and old chunk counts: a form size of 1000 with a chunk
    // going from 100 to 120 bytes becomes 1020.
    const long formSize =
        static_cast<long>(ReadSize(head, 4, m_container)) + static_cast<long>(chunk.size()) - m_length;
    // The form size includes the 4-byte form type, so a smaller value can't be right.
    if (head.size() != kFormHeaderSize || formSize < 4 || static_cast<unsigned long>(formSize) > 0xFFFFFFFFul) {
        return false;
    }
    stream.insert(ToByteVector(chunk), static_cast<unsigned long>(m_offset), static_cast<unsigned long>(m_length));
    // The size field lies before the chunk, so the insertion hasn't moved it.
    stream.seek(4);
    stream.writeBlock(ToByteVector(SizeBytes(static_cast<unsigned long>(formSize), m_container)));
    return true;
}

} // namespace sorakin::tags
