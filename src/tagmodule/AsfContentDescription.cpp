// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/AsfContentDescription.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "tagmodule/StreamBytes.h"

namespace sorakin::tags {
namespace {

// Finds the content description object by walking the header's objects from byte 30, and takes
// back what a save added to it. Read gives the five string lengths before the save, and
// DropAddedEmptyStrings needs that result afterwards to tell new lone terminators from ones the
// file already had. It then rewrites or removes the object and last patches the header's own size
// and count, which must agree with the bytes that follow.
const std::string kContentDescription("\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16);
constexpr unsigned kHeaderObjectSize = 30; // GUID, size, object count, two reserved bytes
constexpr unsigned kObjectHeaderSize = 24; // GUID, size
constexpr unsigned kLengthsSize = 10;      // five 16-bit lengths

// Goes from the highest byte down, so 34 12 gives 0x1234. The cast to unsigned char keeps bytes
// from 0x80 up from being sign-extended. The caller makes sure that at + count lies within bytes.
uint64_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string ToLittleEndian(uint64_t value, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TagLib::ByteVector ToByteVector(const std::string& bytes) {
    return TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size()));
}

struct Found {
    std::string header; // the header object's first 30 bytes
    uint64_t offset = 0;
    std::string object; // the whole content description object
};

// Gives nullopt both when the object is absent and when a size on the way to it does not fit, so
// callers cannot tell the two apart.
std::optional<Found> FindObject(TagLib::IOStream& stream) {
    Found found;
    found.header = ReadAt(stream, 0, kHeaderObjectSize);
    if (found.header.size() != kHeaderObjectSize) {
        return std::nullopt;
    }
    // The header's stated size is capped at the stream's length, so a damaged one cannot lead the
    // walk past the end.
    const uint64_t headerEnd =
        std::min<uint64_t>(LittleEndian(found.header, 16, 8), static_cast<uint64_t>(stream.length()));
    for (uint64_t at = kHeaderObjectSize; at + kObjectHeaderSize <= headerEnd;) {
        const std::string head = ReadAt(stream, static_cast<long>(at), kObjectHeaderSize);
        const uint64_t size = LittleEndian(head, 16, 8);
        // A size below 24 would stall the walk or land inside the same object. Comparing with
        // headerEnd - at instead of adding to at cannot overflow, however large the size is.
        if (size < kObjectHeaderSize || size > headerEnd - at) {
            return std::nullopt;
        }
        if (head.compare(0, 16, kContentDescription) == 0) {
            found.offset = at;
            found.object = ReadAt(stream, static_cast<long>(at), static_cast<unsigned long>(size));
            // Below 34 bytes the five lengths would not fit; LengthsOf relies on this check and
            // makes none itself.
            if (found.object.size() != size || size < kObjectHeaderSize + kLengthsSize) {
                return std::nullopt;
            }
            return found;
        }
        at += size;
    }
    return std::nullopt;
}

AsfContentDescription::Lengths LengthsOf(const std::string& object) {
    AsfContentDescription::Lengths lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = static_cast<unsigned>(LittleEndian(object, kObjectHeaderSize + 2 * i, 2));
    }
    return lengths;
}

} // namespace

std::optional<AsfContentDescription::Lengths> AsfContentDescription::Read(TagLib::IOStream& stream) {
    const auto found = FindObject(stream);
    if (!found) {
        return std::nullopt;
    }
    return LengthsOf(found->object);
}

bool AsfContentDescription::DropAddedEmptyStrings(TagLib::IOStream& stream, const std::optional<Lengths>& before) {
    const auto found = FindObject(stream);
    if (!found) {
        return true; // nothing written that could have been added
    }
    const Lengths lengths = LengthsOf(found->object);
    std::string strings;
    Lengths kept{};
    std::size_t at = kObjectHeaderSize + kLengthsSize;
    bool empty = true;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (at + lengths[i] > found->object.size()) {
            return false;
        }
        const std::string text = found->object.substr(at, lengths[i]);
        at += lengths[i];
        // Added means exactly one UTF-16 terminator now and no bytes before. A terminator the file
        // already had shows as length 2 in before and is kept.
        const bool added = text == std::string(2, '\0') && (!before || (*before)[i] == 0);
        kept[i] = added ? 0 : lengths[i];
        strings += added ? std::string() : text;
        empty = empty && kept[i] == 0;
    }
    if (kept == lengths) {
        return true;
    }
    std::string header = found->header;
    const uint64_t oldSize = found->object.size();
    uint64_t headerSize = LittleEndian(header, 16, 8);
    // Only an object the file did not have is removed whole. One that was there stays, even with
    // five zero lengths.
    if (!before && empty) {
        stream.removeBlock(static_cast<unsigned long>(found->offset), static_cast<unsigned long>(oldSize));
        headerSize -= oldSize;
        header.replace(24, 4, ToLittleEndian(LittleEndian(header, 24, 4) - 1, 4));
    } else {
        std::string object = kContentDescription;
        // Bytes after the fifth string are carried over. With lengths 10, 2, 2, 2, 2 now and 10,
        // 0, 0, 0, 0 before, the object goes from 52 to 44 bytes and the header size drops by 8.
        const uint64_t newSize = kObjectHeaderSize + kLengthsSize + strings.size() + (found->object.size() - at);
        object += ToLittleEndian(newSize, 8);
        for (const unsigned length : kept) {
            object += ToLittleEndian(length, 2);
        }
        object += strings + found->object.substr(at);
        stream.insert(ToByteVector(object), static_cast<unsigned long>(found->offset),
                      static_cast<unsigned long>(oldSize));
        headerSize = headerSize - oldSize + newSize;
    }
    // The object lies behind these 30 bytes, so replacing or removing it has not moved them and
    // they can be written back at 0.
    header.replace(16, 8, ToLittleEndian(headerSize, 8));
    stream.seek(0);
    stream.writeBlock(ToByteVector(header));
    return true;
}

} // namespace sorakin::tags
