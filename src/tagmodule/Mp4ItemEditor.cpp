// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Mp4ItemEditor.h"

#include <cstdint>
#include <optional>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

namespace sorakin::tags {
namespace {

// Changes text items inside an in-memory copy of the moov box and writes that copy back in one
// step. Apply locates moov among the top-level boxes and loads it, then SetItem replaces, adds or
// removes one item after another. The net change in length goes to AbsorbInFree first; if that
// cannot take it, MoveChunkOffsets corrects the audio positions. Box offsets count from the start
// of the buffer and go stale with an edit that changes its length, so the helpers look the path up
// again. A refusal at any step only discards the buffer.
constexpr std::size_t kBoxHeader = 8;
constexpr std::size_t kFullBoxHeader = 12; // meta, stco and co64 carry version and flags
// 64 MiB, or 67,108,864 bytes: the largest moov that is loaded into memory.
constexpr uint64_t kMaxMoovSize = 64u << 20;

// The caller makes sure that at + width lies within bytes. The cast to unsigned char stops a byte
// such as 0xA9 from being sign-extended over the higher bits. The bytes 00 00 01 02 give 258.
uint64_t BigEndian(const std::string& bytes, std::size_t at, std::size_t width) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Fills from the last byte to the first; testing i before the decrement ends the loop at index 0
// without an unsigned wrap. Bits beyond width are dropped, so the range has to be checked by the
// caller.
void PutBigEndian(std::string& bytes, std::size_t at, std::size_t width, uint64_t value) {
    for (std::size_t i = width; i-- > 0;) {
        bytes[at + i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

std::string BigEndian32(uint64_t value) {
    std::string bytes(4, '\0');
    PutBigEndian(bytes, 0, 4, value);
    return bytes;
}

// The size includes the box's own header, so offset + size is where the next sibling starts.
struct Box {
    std::size_t offset = 0; // of its header, in the buffer
    std::size_t size = 0;
    std::string name;
};

// The child boxes in [begin, end) of the buffer; nullopt when their sizes do not
// hold together or one takes a 64-bit size.
std::optional<std::vector<Box>> Children(const std::string& bytes, std::size_t begin, std::size_t end) {
    std::vector<Box> boxes;
    for (std::size_t at = begin; at < end;) {
        if (end - at < kBoxHeader) {
            return std::nullopt;
        }
        const auto size = static_cast<std::size_t>(BigEndian(bytes, at, 4));
        // Sizes 0 (up to the end) and 1 (a 64-bit size follows) fall below 8 and are refused too.
        // The lower bound also guarantees that the walk advances. Comparing with end - at avoids
        // an overflow in at + size.
        if (size < kBoxHeader || size > end - at) {
            return std::nullopt;
        }
        boxes.push_back({at, size, bytes.substr(at + 4, 4)});
        at += size;
    }
    return boxes;
}

// headerSize is the distance to the first child: 8 in a plain box, 12 in meta. A parent shorter
// than that gives an empty range and so no child. The first match wins, and nullopt stands for a
// missing child as well as a broken layout.
std::optional<Box> Child(const std::string& bytes, const Box& parent, std::size_t headerSize, const std::string& name) {
    const auto children = Children(bytes, parent.offset + headerSize, parent.offset + parent.size);
    if (!children) {
        return std::nullopt;
    }
    for (const Box& box : *children) {
        if (box.name == name) {
            return box;
        }
    }
    return std::nullopt;
}

// The boxes from moov down to ilst in the moov buffer.
struct Path {
    Box moov, udta, meta, ilst;
};

std::optional<Path> FindPath(const std::string& moov) {
    Path path;
    path.moov = {0, moov.size(), "moov"};
    auto udta = Child(moov, path.moov, kBoxHeader, "udta");
    auto meta = udta ? Child(moov, *udta, kBoxHeader, "meta") : std::nullopt;
    auto ilst = meta ? Child(moov, *meta, kFullBoxHeader, "ilst") : std::nullopt;
    if (!ilst) {
        return std::nullopt;
    }
    path.udta = *udta;
    path.meta = *meta;
    path.ilst = *ilst;
    return path;
}

// Adds delta to the sizes of moov, udta, meta and ilst.
void Resize(std::string& moov, const Path& path, long delta) {
    for (const Box* box : {&path.moov, &path.udta, &path.meta, &path.ilst}) {
        // The sizes in path date from before the edit, hence the added delta. The offsets still
        // hold, because these four headers all lie in front of the edited bytes.
        PutBigEndian(moov, box->offset, 4, static_cast<uint64_t>(static_cast<long>(box->size) + delta));
    }
}

// An item with one data atom per value; each takes the type and locale of the
// data atom it replaces (UTF-8 text for a new one).
std::string RenderItem(const std::string& name, const std::vector<std::string>& values, const std::string& old) {
    std::vector<std::string> kinds;
    if (!old.empty()) {
        if (const auto atoms = Children(old, kBoxHeader, old.size())) {
            for (const Box& atom : *atoms) {
                // 16 is the 8-byte header plus 4 bytes of type and 4 of locale; a shorter atom has
                // no complete pair to copy.
                if (atom.name == "data" && atom.size >= 16) {
                    kinds.push_back(old.substr(atom.offset + kBoxHeader, 8));
                }
            }
        }
    }
    std::string body;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Values beyond the old atoms take the first atom's kind: with one old atom and three
        // values, all three share it. The explicit length 8 is needed because the literal contains
        // zero bytes.
        const std::string kind =
            i < kinds.size() ? kinds[i] : (kinds.empty() ? std::string("\0\0\0\1\0\0\0\0", 8) : kinds.front());
        // The value "Rock" makes a data atom of 16 + 4 = 20 bytes, and an item holding only that
        // one has 28.
        body += BigEndian32(16 + values[i].size()) + "data" + kind + values[i];
    }
    return BigEndian32(kBoxHeader + body.size()) + name + body;
}

// Sets one item in the moov buffer; false when the layout does not allow it.
bool SetItem(std::string& moov, const std::string& name, const std::vector<std::string>& values) {
    const auto path = FindPath(moov);
    const auto items =
        path ? Children(moov, path->ilst.offset + kBoxHeader, path->ilst.offset + path->ilst.size) : std::nullopt;
    if (!items) {
        return false;
    }
    std::optional<Box> item;
    for (const Box& box : *items) {
        if (box.name == name) {
            item = box;
            break;
        }
    }
    if (item) {
        for (const Box& box : *items) {
            if (box.name == name && box.offset != item->offset) {
                return false; // the same item twice: not ours to guess which one counts
            }
        }
    }
    const std::string old = item ? moov.substr(item->offset, item->size) : std::string();
    const std::string rendered = values.empty() ? std::string() : RenderItem(name, values, old);
    // An existing item is replaced where it stands and a new one goes to the end of ilst. Without
    // values the replacement is empty: it erases the item, or changes nothing if there was none.
    const std::size_t at = item ? item->offset : path->ilst.offset + path->ilst.size;
    moov.replace(at, old.size(), rendered);
    Resize(moov, *path, static_cast<long>(rendered.size()) - static_cast<long>(old.size()));
    return true;
}

// Takes delta bytes from (or gives -delta to) a free box right behind ilst in
// meta; true when it could.
bool AbsorbInFree(std::string& moov, long delta) {
    const auto path = FindPath(moov);
    if (!path) {
        return false;
    }
    const auto children = Children(moov, path->meta.offset + kFullBoxHeader, path->meta.offset + path->meta.size);
    if (!children) {
        return false;
    }
    for (const Box& box : *children) {
        if (box.offset != path->ilst.offset + path->ilst.size) {
            continue;
        }
        // A free box of 100 bytes shrinks to 80 for a delta of 20 and grows to 120 for -20. A
        // delta of 92 leaves the bare header, still a valid box; 95 would leave 5 bytes and is
        // refused, with the buffer unchanged.
        const long newSize = static_cast<long>(box.size) - delta;
        if (box.name != "free" || newSize < static_cast<long>(kBoxHeader)) {
            return false;
        }
        if (delta > 0) {
            moov.erase(box.offset + static_cast<std::size_t>(newSize), static_cast<std::size_t>(delta));
        } else {
            moov.insert(box.offset + box.size, static_cast<std::size_t>(-delta), '\0');
        }
        PutBigEndian(moov, box.offset, 4, static_cast<uint64_t>(newSize));
        // ilst is left out because SetItem has already given it its final size. The other three
        // lose the delta again, so moov returns to its original length and nothing behind it
        // shifts.
        for (const Box* parent : {&path->moov, &path->udta, &path->meta}) {
            PutBigEndian(moov, parent->offset, 4, static_cast<uint64_t>(static_cast<long>(parent->size) - delta));
        }
        return true;
    }
    return false;
}

// Moves the chunk offsets (stco, co64) that point at or behind from by delta.
bool MoveChunkOffsets(std::string& moov, uint64_t from, long delta) {
    const auto traks = Children(moov, kBoxHeader, moov.size());
    if (!traks) {
        return false;
    }
    for (const Box& trak : *traks) {
        if (trak.name != "trak") {
            continue;
        }
        const auto mdia = Child(moov, trak, kBoxHeader, "mdia");
        const auto minf = mdia ? Child(moov, *mdia, kBoxHeader, "minf") : std::nullopt;
        const auto stbl = minf ? Child(moov, *minf, kBoxHeader, "stbl") : std::nullopt;
        const auto tables = stbl ? Children(moov, stbl->offset + kBoxHeader, stbl->offset + stbl->size) : std::nullopt;
        if (!tables) {
            return false;
        }
        for (const Box& table : *tables) {
            const std::size_t width = table.name == "stco" ? 4 : table.name == "co64" ? 8 : 0;
            if (width == 0 || table.size < kFullBoxHeader + 4) {
                continue;
            }
            const uint64_t count = BigEndian(moov, table.offset + kFullBoxHeader, 4);
            // Dividing the room instead of multiplying the count rules out an overflow. An stco
            // box of 32 bytes has room for (32 - 12 - 4) / 4 = 4 entries.
            if (count > (table.size - kFullBoxHeader - 4) / width) {
                return false;
            }
            for (uint64_t i = 0; i < count; ++i) {
                const std::size_t at = table.offset + kFullBoxHeader + 4 + static_cast<std::size_t>(i) * width;
                const uint64_t offset = BigEndian(moov, at, width);
                if (offset >= from) {
                    // A negative delta wraps when cast, and the unsigned addition wraps back: 5000
                    // with a delta of -20 becomes 4980.
                    const uint64_t moved = offset + static_cast<uint64_t>(delta);
                    // An stco entry has only 32 bits. Entries already moved do not matter on
                    // failure, since Apply then drops the buffer.
                    if (width == 4 && moved > 0xFFFFFFFFu) {
                        return false;
                    }
                    PutBigEndian(moov, at, width, moved);
                }
            }
        }
    }
    return true;
}

} // namespace

Mp4ItemEditor::Result Mp4ItemEditor::Apply(TagLib::IOStream& stream,
                                           const std::vector<std::pair<std::string, std::vector<std::string>>>& items) {
    // The top-level boxes: where moov is.
    const long length = stream.length();
    long moovOffset = -1;
    uint64_t moovSize = 0;
    for (long at = 0; at + static_cast<long>(kBoxHeader) <= length;) {
        stream.seek(at);
        const TagLib::ByteVector head = stream.readBlock(kBoxHeader);
        const std::string header(head.data(), head.size());
        uint64_t size = BigEndian(header, 0, 4);
        // Size 1 means that the real size follows as 64 bits, as with a very large mdat, which is
        // merely stepped over. A moov of this form is refused because the helpers patch 4-byte
        // sizes.
        if (size == 1) {
            const TagLib::ByteVector large = stream.readBlock(8);
            if (large.size() != 8 || header.compare(4, 4, "moov") == 0) {
                return Result::Unsupported;
            }
            size = BigEndian(std::string(large.data(), large.size()), 0, 8);
        } else if (size == 0) {
            // Size 0 means that the box reaches to the end of the file.
            size = static_cast<uint64_t>(length - at);
        }
        if (size < kBoxHeader || size > static_cast<uint64_t>(length - at)) {
            return Result::Unsupported;
        }
        if (header.compare(4, 4, "moov") == 0) {
            moovOffset = at;
            moovSize = size;
            break;
        }
        at += static_cast<long>(size);
    }
    if (moovOffset < 0 || moovSize > kMaxMoovSize) {
        return Result::Unsupported;
    }
    stream.seek(moovOffset);
    const TagLib::ByteVector block = stream.readBlock(static_cast<unsigned long>(moovSize));
    std::string moov(block.data(), block.size());
    if (moov.size() != moovSize || !FindPath(moov)) {
        return Result::Unsupported;
    }
    for (const auto& [name, values] : items) {
        // The name is written straight into the item's header, where it has exactly 4 bytes.
        if (name.size() != 4 || !SetItem(moov, name, values)) {
            return Result::Unsupported;
        }
    }
    // The net change over all items: one growing by 12 and another shrinking by 5 give 7.
    const long delta = static_cast<long>(moov.size()) - static_cast<long>(moovSize);
    if (delta != 0 && !AbsorbInFree(moov, delta)) {
        // The old end of moov, since the chunk offsets still describe the file as it is before the
        // write. Chunks in front of moov stay where they are.
        const uint64_t moovEnd = static_cast<uint64_t>(moovOffset) + moovSize;
        if (moov.size() > 0xFFFFFFFFu || !MoveChunkOffsets(moov, moovEnd, delta)) {
            return Result::Unsupported;
        }
    }
    // The only write to the stream: it replaces the old moovSize bytes and shifts what follows if
    // the length differs. The checks that can refuse the edit must stay above it.
    stream.insert(TagLib::ByteVector(moov.data(), static_cast<unsigned>(moov.size())),
                  static_cast<unsigned long>(moovOffset), static_cast<unsigned long>(moovSize));
    return Result::Written;
}

} // namespace sorakin::tags
