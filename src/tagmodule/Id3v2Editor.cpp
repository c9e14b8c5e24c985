// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3v2Editor.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <taglib/tbytevector.h>
#include <taglib/tiostream.h>

#include "tagmodule/LegacyText.h"
#include "tagmodule/Utf16Text.h"

namespace sorakin::tags {
namespace {

// Parses an ID3v2.3 or 2.4 tag into raw frames, puts new text into chosen ones and writes the tag
// back over its old bytes. The public methods all start from ReadTag, which gives nullopt for a
// layout it does not take. Apply works on the frame list in memory: FindFrame picks the frame,
// FrameData builds its bytes in the encoding the frame had where that can hold the text, and the
// stream changes only in one removal or insert at the end. FramesOf and UnreadableFrames only
// read.
constexpr std::size_t kHeaderSize = 10;
// Zero bytes left behind the frames of a new or outgrown tag, so that a later, slightly longer
// edit fits without moving the audio.
constexpr std::size_t kNewPadding = 1024;
// Four bytes of seven bits each hold 28 bits, so the largest size is 268435455.
constexpr unsigned kMaxSyncsafe = (1u << 28) - 1;

enum Encoding : unsigned char { kLatin1 = 0, kUtf16 = 1, kUtf16Be = 2, kUtf8 = 3 };

struct RawFrame {
    std::string id;
    std::string flags; // two bytes
    std::string data;
};

// The defaults stand for a file without a tag: Apply then renders its frames as ID3v2.3, matching
// the header it makes.
struct RawTag {
    bool present = false;
    int version = 3;
    std::string header;
    // Taken from the header as stored, so in an unsynchronised tag it counts the inserted zeros
    // too and can exceed body.size().
    std::size_t size = 0; // without the header
    std::vector<RawFrame> frames;
    bool unsynchronised = false; // an ID3v2.3 tag unsynchronised as a whole
    bool noRoom = false;         // the frames fill the tag: no padding
    std::string body;            // the bytes after the header, resynchronised
};

// Takes out the 0x00 that unsynchronisation put after each 0xFF.
std::string Resynchronised(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // Skips one zero only: FF 00 00 becomes FF 00, because the second zero is real data.
        if (bytes[i] == '\xFF' && i + 1 < bytes.size() && bytes[i + 1] == '\0') {
            ++i;
        }
    }
    return out;
}

// Puts a 0x00 after each 0xFF that a false frame sync or a 0x00 follows, and
// after a 0xFF at the end.
std::string Unsynchronised(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 64);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        // FF 00 becomes FF 00 00, or Resynchronised would drop the real zero; FF E0 becomes FF 00
        // E0, while FF 41 stays. A 0xFF at the end needs its zero because the first padding byte
        // would otherwise be taken for an inserted one.
        if (bytes[i] == '\xFF' &&
            (i + 1 == bytes.size() || bytes[i + 1] == '\0' || static_cast<unsigned char>(bytes[i + 1]) >= 0xE0)) {
            out += '\0';
        }
    }
    return out;
}

// Each byte gives seven bits: 00 00 02 01 is 2 * 128 + 1 = 257. valid is only ever cleared, so one
// flag can gather several reads. The caller makes sure that four bytes are there.
unsigned ReadSyncsafe(const std::string& bytes, std::size_t at, bool& valid) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto b = static_cast<unsigned char>(bytes[at + i]);
        valid = valid && b < 0x80;
        value = (value << 7) | (b & 0x7F);
    }
    return value;
}

unsigned ReadBigEndian(const std::string& bytes, std::size_t at) {
    unsigned value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Undoes ReadSyncsafe: 257 gives 00 00 02 01. Bits above the 28th are lost, so Apply checks sizes
// against kMaxSyncsafe first.
std::string Syncsafe(unsigned value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[3 - i] = static_cast<char>((value >> (7 * i)) & 0x7F);
    }
    return bytes;
}

std::string BigEndian(unsigned value) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[3 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

bool IsFrameIdByte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Reads the tag; nullopt when its layout is one we leave to TagLib.
std::optional<RawTag> ReadTag(TagLib::IOStream& stream) {
    RawTag tag;
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(kHeaderSize);
    // No tag is not an error: the result has present false, which lets Apply add a tag. nullopt is
    // kept for tags that are there but cannot be edited here.
    if (head.size() < 3 || !head.startsWith("ID3")) {
        return tag;
    }
    if (head.size() != kHeaderSize) {
        return std::nullopt;
    }
    tag.present = true;
    tag.header.assign(head.data(), head.size());
    tag.version = static_cast<unsigned char>(tag.header[3]);
    const auto flags = static_cast<unsigned char>(tag.header[5]);
    bool valid = true;
    tag.size = ReadSyncsafe(tag.header, 6, valid);
    // An extended header, a footer or an ID3v2.4 tag unsynchronised frame by
    // frame: TagLib's business.
    tag.unsynchronised = tag.version == 3 && (flags & 0x80) != 0;
    // 0x40 marks an extended header and 0x10 a footer, refused in both versions. 0x80,
    // unsynchronisation, is let through for 2.3 alone. The length check comes before the read, so
    // a size beyond the end of the stream is never asked for.
    if (!valid || (tag.version != 3 && tag.version != 4) || (flags & (tag.unsynchronised ? 0x50 : 0xD0)) != 0 ||
        static_cast<long>(kHeaderSize + tag.size) > stream.length()) {
        return std::nullopt;
    }
    const TagLib::ByteVector block = stream.readBlock(static_cast<unsigned long>(tag.size));
    std::string body(block.data(), block.size());
    if (body.size() != tag.size) {
        return std::nullopt;
    }
    // Must come before the frames are cut out: ID3v2.3 frame sizes count the bytes as they were
    // before the zeros went in.
    if (tag.unsynchronised) {
        body = Resynchronised(body);
    }
    std::size_t at = 0;
    // A zero where a frame id should start means padding. Fewer than ten bytes left cannot hold a
    // frame header, which ends the walk as well.
    while (at + kHeaderSize <= body.size() && body[at] != '\0') {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!IsFrameIdByte(body[at + i])) {
                return std::nullopt;
            }
        }
        // The two versions store the size differently: 00 00 01 48 is 200 in ID3v2.4 but 328 in
        // ID3v2.3.
        const unsigned size = tag.version == 4 ? ReadSyncsafe(body, at + 4, valid) : ReadBigEndian(body, at + 4);
        // The loop condition guarantees a full header at this offset, so the subtraction cannot
        // wrap. In a body of 30 bytes, a frame at offset 10 can have at most 10 bytes of data.
        if (!valid || size > body.size() - at - kHeaderSize) {
            return std::nullopt;
        }
        tag.frames.push_back({body.substr(at, 4), body.substr(at + 8, 2), body.substr(at + kHeaderSize, size)});
        at += kHeaderSize + size;
    }
    tag.noRoom = at == body.size();
    tag.body = std::move(body);
    return tag;
}

// The second flag byte tells of compression, encryption, grouping and, in 2.4, unsynchronisation
// or a data length. With one of these set, the data need not start with the encoding byte that the
// text code here expects.
bool HasFormatFlags(const RawTag& tag, const RawFrame& frame) {
    const auto format = static_cast<unsigned char>(frame.flags[1]);
    return tag.version == 4 ? (format & 0x4F) != 0 : (format & 0xE0) != 0;
}

// Where the description of a COMM frame ends (after its terminator), npos when it has none.
std::size_t DescriptionEnd(const std::string& data) {
    // One encoding byte and three language bytes come first, so the description starts at offset
    // 4.
    if (data.size() < 4) {
        return std::string::npos;
    }
    const auto encoding = static_cast<unsigned char>(data[0]);
    if (encoding == kUtf16 || encoding == kUtf16Be) {
        // Steps by whole UTF-16 units, so that zeros of two neighbouring characters are not taken
        // for a terminator: 41 00 00 30 is "A" and U+3000 in little-endian order.
        for (std::size_t at = 4; at + 1 < data.size(); at += 2) {
            if (data[at] == '\0' && data[at + 1] == '\0') {
                return at + 2;
            }
        }
        return std::string::npos;
    }
    const auto end = data.find('\0', 4);
    return end == std::string::npos ? end : end + 1;
}

// end has to be a position found by DescriptionEnd, not npos. The length includes the terminator,
// so an empty description still measures one byte, or two in UTF-16.
bool DescriptionIsEmpty(const std::string& data, std::size_t end) {
    const std::size_t length = end - 4;
    const auto encoding = static_cast<unsigned char>(data[0]);
    return length == (encoding == kLatin1 || encoding == kUtf8 ? 1u : 2u) ||
           (encoding == kUtf16 && length == 4); // a byte order mark alone
}

// Looks for the prefix in single bytes, then in little-endian UTF-16 behind a two-byte mark or
// without one. FindFrame calls this only for a terminated description that is not empty, so the
// two bytes that substr(2, 8) skips are there.
bool DescriptionIsItunes(const std::string& data) {
    const std::string_view rest = std::string_view(data).substr(4);
    const std::string wide = Utf8ToUtf16("iTun", false);
    return rest.substr(0, 4) == "iTun" || rest.substr(2, 8) == wide || rest.substr(0, 8) == wide;
}

// The frame our field lives in, as the reading side picks it; -1 when missing.
int FindFrame(const RawTag& tag, const std::string& id) {
    // For other ids the first frame wins. Among COMM frames an empty description wins wherever it
    // stands, and the first one not from iTunes is the fallback: with the descriptions "iTunNORM",
    // "note" and "" the result is 2, and without the last one it is 1.
    int fallback = -1;
    for (std::size_t i = 0; i < tag.frames.size(); ++i) {
        const RawFrame& frame = tag.frames[i];
        if (frame.id != id) {
            continue;
        }
        if (id != "COMM") {
            return static_cast<int>(i);
        }
        const std::size_t end = DescriptionEnd(frame.data);
        if (end == std::string::npos) {
            continue;
        }
        if (DescriptionIsEmpty(frame.data, end)) {
            return static_cast<int>(i);
        }
        if (fallback < 0 && !DescriptionIsItunes(frame.data)) {
            fallback = static_cast<int>(i);
        }
    }
    return fallback;
}

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// True when the tag's Latin-1 frames already hold UTF-8 bytes.
bool PrefersUtf8(const RawTag& tag) {
    for (const RawFrame& frame : tag.frames) {
        // One such frame decides for the whole tag. Only the text up to the first NUL is judged,
        // and for COMM only what follows the description.
        if ((frame.id[0] == 'T' || frame.id == "COMM") && !frame.data.empty() && frame.data[0] == kLatin1) {
            const std::size_t start = frame.id == "COMM" ? DescriptionEnd(frame.data) : 1;
            if (start != std::string::npos &&
                DecodeLegacy(UpToNul(std::string_view(frame.data).substr(start))).form == LegacyForm::Utf8) {
                return true;
            }
        }
    }
    return false;
}

struct EncodedText {
    unsigned char encoding;
    std::string bytes; // with a byte order mark where the encoding has one
};

// UTF-16 needs two zero bytes, since a single one is half of an ordinary character such as 41 00.
std::string Terminator(unsigned char encoding) {
    return encoding == kUtf16 || encoding == kUtf16Be ? std::string(2, '\0') : std::string(1, '\0');
}

// The text in the encoding the frame had where it holds it; a Latin-1 frame
// that cannot hold it becomes UTF-16 (2.3) or UTF-8 (2.4).
EncodedText EncodeText(const std::string& value, unsigned char encoding, bool bigEndianBom, int version,
                       bool preferUtf8) {
    if (encoding == kLatin1) {
        // An empty result means the legacy bytes cannot hold the value, and the code below then
        // moves on to Unicode. Only a Latin-1 frame can change its encoding here; the others keep
        // theirs.
        if (auto bytes = EncodeLegacy(value, preferUtf8, preferUtf8)) {
            return {kLatin1, *bytes};
        }
        encoding = version == 4 ? kUtf8 : kUtf16;
        bigEndianBom = false;
    }
    switch (encoding) {
    case kUtf16:
        return {kUtf16,
                (bigEndianBom ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) + Utf8ToUtf16(value, bigEndianBom)};
    case kUtf16Be:
        return {kUtf16Be, Utf8ToUtf16(value, true)};
    // Only UTF-8 gets here, because FrameData replaces unknown encoding bytes before the text is
    // encoded.
    default:
        return {kUtf8, value};
    }
}

// Several values (parted by NUL in value), each encoded on its own and parted by
// the encoding's terminator; all take Unicode when one of them does.
EncodedText EncodeValues(const std::string& value, unsigned char encoding, bool bigEndianBom, int version,
                         bool preferUtf8) {
    std::vector<std::string> parts;
    // Empty values are kept: "a", NUL, NUL, "b" gives three parts, the middle one empty. An empty
    // text gives a single empty part.
    for (std::size_t start = 0;;) {
        const std::size_t end = value.find('\0', start);
        parts.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    // The first pass only settles the encoding, since one encoding byte serves the whole frame. If
    // the second of two values does not fit Latin-1 in a 2.3 tag, the loop below writes both as
    // UTF-16, the first one included.
    for (const std::string& part : parts) {
        const EncodedText text = EncodeText(part, encoding, bigEndianBom, version, preferUtf8);
        if (text.encoding != encoding) {
            encoding = text.encoding;
            bigEndianBom = false;
        }
    }
    EncodedText joined{encoding, std::string()};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined.bytes += Terminator(encoding);
        }
        joined.bytes += EncodeText(parts[i], encoding, bigEndianBom, version, preferUtf8).bytes;
    }
    return joined;
}

// The description of a COMM frame re-encoded for a frame that changes encoding.
std::string ReencodeDescription(const std::string& data, std::size_t end, const EncodedText& text) {
    const auto oldEncoding = static_cast<unsigned char>(data[0]);
    // Drops the encoding byte, the language and the terminator, leaving the bare description. end
    // must come from DescriptionEnd on the same data, or the subtraction may wrap.
    const std::string raw = data.substr(4, end - 4 - Terminator(oldEncoding).size());
    std::string utf8;
    if (oldEncoding == kLatin1) {
        utf8 = DecodeLegacy(raw).utf8;
    } else if (oldEncoding == kUtf8) {
        utf8 = raw;
    } else {
        const bool bom = oldEncoding == kUtf16 && raw.size() >= 2;
        const bool bigEndian = oldEncoding == kUtf16Be || (bom && raw[0] == '\xFE');
        utf8 = Utf16ToUtf8(std::string_view(raw).substr(bom ? 2 : 0), bigEndian).value_or(std::string());
    }
    // The description takes the byte order of the text, so both parts of a UTF-16 frame agree.
    const bool bigEndian = text.bytes.size() >= 2 && text.bytes[0] == '\xFE';
    // FrameData calls this only when the encoding has changed, and a change never leads to
    // Latin-1, so the version and preference passed here have no effect.
    return EncodeText(utf8, text.encoding, bigEndian, 4, false).bytes + Terminator(text.encoding);
}

// The frame data for value, in the old frame's form where it has one.
std::string FrameData(const std::string& id, const std::string& value, const RawFrame* old, int version,
                      bool preferUtf8) {
    const bool comment = id == "COMM";
    // The choice for a frame that does not exist yet or has no data: Latin-1 for plain ASCII,
    // otherwise the Unicode form the version has, UTF-8 in 2.4 and UTF-16 in 2.3.
    unsigned char encoding = IsAscii(value) ? kLatin1 : (version == 4 ? kUtf8 : kUtf16);
    bool bigEndianBom = false;
    bool terminated = false;
    std::size_t descriptionEnd = std::string::npos;
    if (old != nullptr && !old->data.empty()) {
        encoding = static_cast<unsigned char>(old->data[0]);
        const std::size_t textStart = comment ? DescriptionEnd(old->data) : 1;
        descriptionEnd = comment ? textStart : std::string::npos;
        const std::string oldText = textStart == std::string::npos ? std::string() : old->data.substr(textStart);
        // For COMM, oldText starts behind the description, so the byte order is that of the text
        // itself.
        bigEndianBom = encoding == kUtf16 && oldText.size() >= 2 && oldText[0] == '\xFE';
        const std::string terminator = Terminator(encoding);
        // Remembers a closing terminator, so that the new text ends the way the old one did.
        terminated = oldText.size() >= terminator.size() &&
                     oldText.compare(oldText.size() - terminator.size(), terminator.size(), terminator) == 0;
    }
    if (encoding > kUtf8) {
        encoding = version == 4 ? kUtf8 : kUtf16;
    }
    const EncodedText text = EncodeValues(value, encoding, bigEndianBom, version, preferUtf8);
    std::string data(1, static_cast<char>(text.encoding));
    if (comment) {
        // With the encoding unchanged, the language, description and terminator are copied byte
        // for byte. For an empty Latin-1 description descriptionEnd is 5, and the four bytes
        // copied are the language and one zero. A position other than npos also implies that old
        // is not null.
        if (descriptionEnd != std::string::npos && text.encoding == static_cast<unsigned char>(old->data[0])) {
            data += old->data.substr(1, descriptionEnd - 1);
        } else if (descriptionEnd != std::string::npos) {
            data += old->data.substr(1, 3) + ReencodeDescription(old->data, descriptionEnd, text);
        } else {
            // A UTF-16 description needs a mark of its own even when empty, so it borrows the one
            // EncodeText put before the text: 01, "eng", FF FE, 00 00. DescriptionIsEmpty
            // recognises this form.
            data +=
                "eng" + (text.encoding == kUtf16 ? text.bytes.substr(0, 2) : std::string()) + Terminator(text.encoding);
        }
    }
    data += text.bytes;
    if (terminated) {
        data += Terminator(text.encoding);
    }
    return data;
}

// A frame of 200 bytes gets the size 00 00 01 48 in 2.4 and 00 00 00 C8 in 2.3. The flags go back
// as they were read.
std::string RenderFrame(const RawFrame& frame, int version) {
    const auto size = static_cast<unsigned>(frame.data.size());
    return frame.id + (version == 4 ? Syncsafe(size) : BigEndian(size)) + frame.flags + frame.data;
}

// True when a UTF-16 frame's text (each of its values) lacks a byte order mark.
bool LacksByteOrderMark(const RawFrame& frame) {
    if (frame.data.empty() || static_cast<unsigned char>(frame.data[0]) != kUtf16) {
        return false;
    }
    const std::size_t start = frame.id == "COMM" ? DescriptionEnd(frame.data) : 1;
    if (start == std::string::npos) {
        return false;
    }
    // Goes from value to value, two bytes at a time, because each value carries a mark of its own.
    // Empty values need none, and a last value without a terminator ends with the data.
    for (std::size_t at = start; at + 1 < frame.data.size();) {
        std::size_t end = at;
        while (end + 1 < frame.data.size() && (frame.data[end] != '\0' || frame.data[end + 1] != '\0')) {
            end += 2;
        }
        const std::string_view value = std::string_view(frame.data).substr(at, end - at);
        if (!value.empty() && value.substr(0, 2) != "\xFF\xFE" && value.substr(0, 2) != "\xFE\xFF") {
            return true;
        }
        at = end + 2;
    }
    return false;
}

// The length test matters near the end of the body, where the slice taken can be shorter than four
// bytes.
bool IsFrameId(std::string_view bytes) {
    return bytes.size() == 4 && std::all_of(bytes.begin(), bytes.end(), IsFrameIdByte);
}

// True where TagLib reads the size of the ID3v2.4 frame at body[at] as a plain
// integer, as iTunes wrote them, instead of the syncsafe one it holds: when no
// frame id follows the frame as sized, but one follows it as sized the other way
// (in bytes of its padding that are not zero, say).
bool TagLibResizes(const RawTag& tag, std::size_t at, std::size_t size) {
    // Up to 127 both readings give the same number. From 128 on they part: a syncsafe 200 is
    // stored as 00 00 01 48, which reads as 328 when taken as a plain integer.
    if (tag.version != 4 || size <= 127) {
        return false;
    }
    const std::string_view body(tag.body);
    const auto after = [&](std::size_t length) {
        // at is the offset of the frame header in tag.body. A frame that reaches the end or beyond
        // gives an empty slice, which does not count as an id.
        const std::size_t next = at + kHeaderSize + length;
        return next < body.size() ? body.substr(next, 4) : std::string_view();
    };
    return !IsFrameId(after(size)) && IsFrameId(after(ReadBigEndian(tag.body, at + 4)));
}

} // namespace

std::optional<Id3v2Editor::TagFrames> Id3v2Editor::FramesOf(TagLib::IOStream& stream,
                                                            const std::vector<std::string>& ids) {
    std::optional<RawTag> tag = ReadTag(stream);
    if (!tag || !tag->present) {
        return std::nullopt;
    }
    TagFrames found;
    found.header = tag->header;
    // Every id gets an entry in the order asked for, even when no frame has it, so a caller can
    // match the lists by position.
    for (const std::string& id : ids) {
        found.frames.emplace_back(id, std::vector<std::string>());
    }
    // TagLib stops at the first frame without data, and reads no frame after it.
    std::size_t at = 0;
    for (const RawFrame& frame : tag->frames) {
        if (frame.data.empty()) {
            break;
        }
        // Tested on frames nobody asked for as well: a size read otherwise would shift everything
        // TagLib reads after that frame.
        if (HasFormatFlags(*tag, frame) || TagLibResizes(*tag, at, frame.data.size())) {
            return std::nullopt;
        }
        for (auto& [id, frames] : found.frames) {
            if (frame.id == id) {
                frames.push_back(RenderFrame(frame, tag->version));
            }
        }
        // Equals the frame's offset in tag.body, since the frames were cut out one after the other
        // from offset 0. TagLibResizes relies on this.
        at += kHeaderSize + frame.data.size();
    }
    for (const std::string& id : ids) {
        const int index = FindFrame(*tag, id);
        if (index >= 0 && LacksByteOrderMark(tag->frames[static_cast<std::size_t>(index)])) {
            found.unreadable.push_back(id);
        }
    }
    return found;
}

bool Id3v2Editor::CanEdit(TagLib::IOStream& stream) {
    return ReadTag(stream).has_value();
}

std::vector<std::string> Id3v2Editor::UnreadableFrames(TagLib::IOStream& stream, const std::vector<std::string>& ids) {
    std::vector<std::string> unreadable;
    const std::optional<RawTag> tag = ReadTag(stream);
    // A tag that cannot be parsed gives an empty list, the same as one with nothing unreadable;
    // CanEdit tells the two apart.
    if (!tag) {
        return unreadable;
    }
    for (const std::string& id : ids) {
        const int index = FindFrame(*tag, id);
        if (index >= 0 && LacksByteOrderMark(tag->frames[static_cast<std::size_t>(index)])) {
            unreadable.push_back(id);
        }
    }
    return unreadable;
}

Id3v2Editor::Result Id3v2Editor::Apply(TagLib::IOStream& stream,
                                       const std::vector<std::pair<std::string, std::string>>& values) {
    std::optional<RawTag> tag = ReadTag(stream);
    if (!tag) {
        return Result::Unsupported;
    }
    // Taken before the edits, so the encoding chosen does not depend on the order of the values.
    const bool preferUtf8 = PrefersUtf8(*tag);
    for (const auto& [id, value] : values) {
        const int index = FindFrame(*tag, id);
        // FrameData takes the first data byte of the old frame for its encoding, which does not
        // hold with these flags. All frames are tested before the first one is changed.
        if (index >= 0 && HasFormatFlags(*tag, tag->frames[static_cast<std::size_t>(index)])) {
            return Result::Unsupported;
        }
    }
    for (const auto& [id, value] : values) {
        // Looked up afresh for each value, because an earlier removal shifts the indexes behind
        // it.
        const int index = FindFrame(*tag, id);
        if (value.empty()) {
            if (index >= 0) {
                tag->frames.erase(tag->frames.begin() + index);
            }
            continue;
        }
        // Points into the vector, so it must not be used after frames are added or removed. The
        // push_back below runs only when it is null.
        RawFrame* old = index >= 0 ? &tag->frames[static_cast<std::size_t>(index)] : nullptr;
        const std::string data = FrameData(id, value, old, tag->version, preferUtf8);
        if (old != nullptr) {
            old->data = data;
        } else {
            tag->frames.push_back({id, std::string(2, '\0'), data});
        }
    }
    std::string frames;
    for (const RawFrame& frame : tag->frames) {
        if (frame.data.size() > kMaxSyncsafe) {
            return Result::Failed;
        }
        frames += RenderFrame(frame, tag->version);
    }
    if (tag->unsynchronised) {
        frames = Unsynchronised(frames);
    }
    // Without a tag this is 0, and the insert below then puts the new tag in front of the first
    // byte and replaces nothing.
    const std::size_t oldTotal = tag->present ? kHeaderSize + tag->size : 0;
    // When no frame is left, the whole tag goes, header and padding included. With no tag there
    // was nothing to do, which counts as written too.
    if (frames.empty()) {
        if (tag->present) {
            stream.removeBlock(0, oldTotal);
        }
        return Result::Written;
    }
    // The tag keeps its size while the frames fit, so the audio does not move;
    // a tag that had no room is written with none, so that it comes back as it was.
    std::size_t size = frames.size() + kNewPadding;
    // Frames of 500 bytes in a tag of 800 keep the 800. Frames of 900 bytes get 900 + 1024 = 1924,
    // or exactly 900 if the old tag had no padding.
    if (tag->present && tag->noRoom) {
        size = frames.size();
    } else if (tag->present && frames.size() <= tag->size) {
        size = tag->size;
    }
    if (size > kMaxSyncsafe) {
        return Result::Failed;
    }
    // An existing header keeps its version and flags; only the size at offset 6 changes. The new
    // one is given with its length because it contains zeros, and its size is appended by the
    // replace.
    std::string header = tag->present ? tag->header : std::string("ID3\x03\x00\x00", 6);
    header.replace(6, 4, Syncsafe(static_cast<unsigned>(size)));
    std::string block = header + frames;
    // Fills the rest with zeros, where ReadTag stops looking for frames.
    block.resize(kHeaderSize + size, '\0');
    stream.insert(TagLib::ByteVector(block.data(), static_cast<unsigned>(block.size())), 0, oldTotal);
    return Result::Written;
}

} // namespace sorakin::tags
