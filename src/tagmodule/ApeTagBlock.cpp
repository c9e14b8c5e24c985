// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/ApeTagBlock.h"

#include "tagmodule/StreamBytes.h"

#include <algorithm>
#include <cctype>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "platform/Cp932.h"
#include "tagmodule/Id3v1Block.h"

namespace sorakin::tags {
namespace {

// Parses an APEv2 tag at the end of a stream into raw items, edits single items in memory and
// writes the tag back in place. ReadFrom fixes the tag's position and keeps header, footer and
// each item as bytes; SetValues rebuilds the item it changes and leaves the rest alone. Render
// puts the parts together with a new size and count, and WriteTo replaces the old range or inserts
// a new tag. Positions date from ReadFrom, so a block should be read afresh after the stream has
// changed.
constexpr unsigned kFrameSize = 32; // header and footer
// 16 MiB, or 16777216 bytes. A footer that claims more is treated as malformed, which bounds how
// much ReadFrom loads.
constexpr unsigned kMaxTagSize = 16u << 20;
constexpr unsigned kHasHeader = 0x80000000u;
constexpr unsigned kIsHeader = 0x20000000u;
// Covers bits 1 and 2: flags of 2 give 2, not text, while flags of 1 give 0 and still count as
// text.
constexpr unsigned kTypeMask = 0x6u; // 0 text, 1 binary, 2 link (shifted by one)
// The offsets count from the start of a header or footer, whose first 8 bytes are "APETAGEX" and
// whose next 4 are the version.
constexpr unsigned kFlagsAt = 20;
constexpr unsigned kSizeAt = 12;
constexpr unsigned kCountAt = 16;

// Reads from the highest byte down, so D0 07 00 00 gives 2000. The caller must make sure that four
// bytes exist at the offset.
unsigned Le32(const std::string& bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string ToLe32(unsigned value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The key of an item's raw bytes.
std::string KeyOf(const std::string& raw) {
    // A raw item is 4 bytes of value size, 4 of flags, the key, a zero byte and the value. For
    // "Title" the zero is at 13, and 13 - 8 gives the key's 5 characters.
    return raw.substr(8, raw.find('\0', 8) - 8);
}

std::string ValueOf(const std::string& raw) {
    return raw.substr(raw.find('\0', 8) + 1);
}

std::string RawItem(const std::string& key, unsigned flags, const std::string& value) {
    // The zero is added as a char; as a string literal it would end at once and add nothing. The
    // size counts the value alone, without key or zero.
    return ToLe32(static_cast<unsigned>(value.size())) + ToLe32(flags) + key + '\0' + value;
}

// One zero byte stands between values and none at the end: "A" and "B" make 3 bytes. Values splits
// the text the same way.
std::string Joined(const std::vector<std::string>& values) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        joined += (i > 0 ? std::string(1, '\0') : std::string()) + values[i];
    }
    return joined;
}

} // namespace

// Gives an empty block when there is no tag, so one can be added at m_end, and nullopt when there
// is a tag that cannot be parsed in full. Callers must keep the two apart, or a damaged tag would
// be taken for a missing one.
std::optional<ApeTagBlock> ApeTagBlock::ReadFrom(TagLib::IOStream& stream) {
    ApeTagBlock block;
    const long length = stream.length();
    // An ID3v1 tag takes up the last bytes of the file, so the APE footer is looked for in front
    // of it.
    block.m_end = Id3v1Block::ReadFrom(stream) ? length - Id3v1Block::kSize : length;
    if (block.m_end < static_cast<long>(kFrameSize)) {
        return block;
    }
    const std::string footer = ReadAt(stream, block.m_end - kFrameSize, kFrameSize);
    if (footer.size() != kFrameSize || footer.compare(0, 8, "APETAGEX") != 0) {
        return block;
    }
    const unsigned size = Le32(footer, kSizeAt);
    const unsigned flags = Le32(footer, kFlagsAt);
    const bool hasHeader = (flags & kHasHeader) != 0;
    // The stored size counts items and footer but not the header: 100 bytes of items give 132, and
    // 164 in total with a header.
    const long total = static_cast<long>(size) + (hasHeader ? kFrameSize : 0);
    // The lower bound keeps size - kFrameSize below from wrapping around, and the last test keeps
    // the offset from going negative.
    if (size < kFrameSize || size > kMaxTagSize || total > block.m_end) {
        return std::nullopt;
    }
    block.m_offset = block.m_end - total;
    block.m_length = total;
    block.m_footer = footer;
    if (hasHeader) {
        block.m_header = ReadAt(stream, block.m_offset, kFrameSize);
        if (block.m_header.size() != kFrameSize || block.m_header.compare(0, 8, "APETAGEX") != 0) {
            return std::nullopt;
        }
    }
    const std::string items = ReadAt(stream, block.m_offset + (hasHeader ? kFrameSize : 0), size - kFrameSize);
    if (items.size() != size - kFrameSize) {
        return std::nullopt;
    }
    std::size_t at = 0;
    // The smallest item takes 9 bytes: size, flags and the zero that ends the key. The loop stops
    // at the footer's count or when fewer bytes are left.
    for (unsigned n = Le32(footer, kCountAt); n > 0 && at + 9 <= items.size(); --n) {
        const std::size_t keyEnd = items.find('\0', at + 8);
        const unsigned valueSize = Le32(items, at);
        // The value size is compared with the bytes left, not added to the position first, so a
        // huge size cannot overflow the sum.
        if (keyEnd == std::string::npos || valueSize > items.size() - keyEnd - 1) {
            return std::nullopt;
        }
        const std::size_t end = keyEnd + 1 + valueSize;
        // The upper-case key serves lookups without regard to case; the raw bytes keep the file's
        // own spelling for writing back.
        block.m_items.push_back({Upper(items.substr(at + 8, keyEnd - at - 8)), items.substr(at, end - at)});
        at = end;
    }
    if (at != items.size()) {
        return std::nullopt; // bytes the items do not account for: not ours to rewrite
    }
    return block;
}

// Gives the first match when a key occurs twice. The pointer leads into m_items and is no longer
// valid once items are added or erased.
const ApeTagBlock::Item* ApeTagBlock::Find(const std::string& key) const {
    const std::string upper = Upper(key);
    for (const Item& item : m_items) {
        if (item.key == upper) {
            return &item;
        }
    }
    return nullptr;
}

std::optional<std::vector<std::string>> ApeTagBlock::Values(const std::string& key) const {
    const Item* item = Find(key);
    if (item == nullptr || (Le32(item->raw, 4) & kTypeMask) != 0) {
        return std::nullopt;
    }
    const std::string value = ValueOf(item->raw);
    if (!platform::IsValidUtf8(value)) {
        return std::nullopt; // not text as APEv2 holds it: left alone
    }
    std::vector<std::string> values;
    // An empty value gives one empty string, not an empty list. "A", zero, zero, "B" gives three
    // values, the middle one empty.
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find('\0', start);
        values.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return values;
        }
        start = end + 1;
    }
}

bool ApeTagBlock::TakesText(const std::string& key) const {
    const Item* item = Find(key);
    // A missing key counts as taking text, since SetValues can add it as a new item.
    return item == nullptr || (Le32(item->raw, 4) & kTypeMask) == 0;
}

void ApeTagBlock::SetValues(const std::string& key, const std::vector<std::string>& values) {
    const Item* found = Find(key);
    // Turns the pointer into an iterator by its index. When nothing was found it is begin(), which
    // is not used below.
    const auto it = m_items.begin() + (found != nullptr ? found - m_items.data() : 0);
    // No values, or a single empty one, removes the item. Two empty values are kept and stored as
    // one zero byte.
    if (values.empty() || (values.size() == 1 && values.front().empty())) {
        if (found != nullptr) {
            m_items.erase(it);
        }
        return;
    }
    if (found != nullptr) {
        // The key's spelling and the flags are carried over from the old item, and its place in
        // the order stays the same.
        it->raw = RawItem(KeyOf(it->raw), Le32(it->raw, 4), Joined(values));
    } else {
        // A new item goes to the end with the caller's spelling and flags of 0, which mark it as
        // text.
        m_items.push_back({Upper(key), RawItem(key, 0, Joined(values))});
    }
}

std::string ApeTagBlock::Render() const {
    std::string items;
    for (const Item& item : m_items) {
        items += item.raw;
    }
    // Counts the footer but not the header, as ReadFrom expects it.
    const auto size = static_cast<unsigned>(items.size() + kFrameSize);
    const auto count = static_cast<unsigned>(m_items.size());
    // A new tag is written as APEv2 with a header, as TagLib writes one.
    std::string header = Present() ? m_header
                                   : "APETAGEX" + ToLe32(2000) + std::string(8, '\0') + ToLe32(kHasHeader | kIsHeader) +
                                         std::string(8, '\0');
    std::string footer =
        Present() ? m_footer
                  : "APETAGEX" + ToLe32(2000) + std::string(8, '\0') + ToLe32(kHasHeader) + std::string(8, '\0');
    for (std::string* frame : {&header, &footer}) {
        // A tag that was read without a header has an empty one here and is written back without
        // it. In the others just size and count change; version and flags stay as they were.
        if (!frame->empty()) {
            frame->replace(kSizeAt, 4, ToLe32(size));
            frame->replace(kCountAt, 4, ToLe32(count));
        }
    }
    return header + items + footer;
}

bool ApeTagBlock::WriteTo(TagLib::IOStream& stream) const {
    if (stream.readOnly()) {
        return false;
    }
    // A new tag goes in at m_end, in front of an ID3v1 tag if the file has one.
    const long at = Present() ? m_offset : m_end;
    const long replaced = Present() ? m_length : 0;
    // A tag with no items left is cut out entirely, not written as an empty frame. If there was
    // none, the stream is not touched.
    if (m_items.empty()) {
        if (Present()) {
            stream.removeBlock(static_cast<unsigned long>(at), static_cast<unsigned long>(replaced));
        }
        return true;
    }
    const std::string tag = Render();
    // Replaces the old range in one call, and the stream moves what follows when the length
    // differs. With a length of 0 it is a plain insertion.
    stream.insert(TagLib::ByteVector(tag.data(), static_cast<unsigned>(tag.size())), static_cast<unsigned long>(at),
                  static_cast<unsigned long>(replaced));
    return true;
}

} // namespace sorakin::tags
