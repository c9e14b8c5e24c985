/*
 * Reads and writes the fields of ASF and WMA files through TagLib's ASF tag. Each field lives
 * either in a fixed slot of the content description or in a named attribute; InAttribute decides
 * which for the file at hand, and AttributeName picks the name. Read and Write both ask these two,
 * so a value is set where it would be read from. After saving, Write brings the stored file size
 * up to date over the same stream.
 */
#include "mp3infp/AsfFormat.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <taglib/asffile.h>
#include <taglib/asftag.h>
#include <taglib/tfilestream.h>

namespace sorakin::tags {
namespace {

using TagLib::String;
using TagLib::ASF::Attribute;

// Title, author, description and copyright live in the content description object.
enum class Slot { Title, Author, Description, Copyright, Attribute };

// The attribute name is used only with Slot::Attribute and is empty for the others.
struct AsfField {
    const char* name;
    Slot slot;
    const char* attribute;
};
constexpr std::array kFields{
    AsfField{"INAM", Slot::Title, ""},
    AsfField{"IART", Slot::Author, ""},
    AsfField{"IPRD", Slot::Attribute, "WM/AlbumTitle"},
    AsfField{"ICMT", Slot::Description, ""},
    AsfField{"ICRD", Slot::Attribute, "WM/Year"},
    AsfField{"IGNR", Slot::Attribute, "WM/Genre"},
    AsfField{"TRACK", Slot::Attribute, "WM/TrackNumber"},
    AsfField{"ICOP", Slot::Copyright, ""},
};
// Older files number the track in WM/Track.
constexpr const char* kOldTrack = "WM/Track";
// ffmpeg puts the comment in an attribute of this name instead of the content description.
constexpr const char* kDescriptionAttribute = "Description";

const AsfField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

String Slotted(const TagLib::ASF::Tag& tag, Slot slot) {
    switch (slot) {
    case Slot::Title:
        return tag.title();
    case Slot::Author:
        return tag.artist();
    case Slot::Description:
        return tag.comment();
    case Slot::Copyright:
        return tag.copyright();
    case Slot::Attribute:
        break;
    }
    return String();
}

void SetSlotted(TagLib::ASF::Tag& tag, Slot slot, const String& value) {
    switch (slot) {
    case Slot::Title:
        tag.setTitle(value);
        break;
    case Slot::Author:
        tag.setArtist(value);
        break;
    case Slot::Description:
        tag.setComment(value);
        break;
    case Slot::Copyright:
        tag.setCopyright(value);
        break;
    case Slot::Attribute:
        break;
    }
}

// Gives numbers as decimal text, so a year stored as a DWORD reads like one stored as text. The
// nullopt for other types, such as raw bytes, also tells SetAttribute not to overwrite them.
std::optional<std::string> AttributeText(const Attribute& attribute) {
    switch (attribute.type()) {
    case Attribute::UnicodeType:
        return attribute.toString().to8Bit(true);
    case Attribute::DWordType:
        return std::to_string(attribute.toUInt());
    case Attribute::QWordType:
        return std::to_string(attribute.toULongLong());
    case Attribute::WordType:
        return std::to_string(attribute.toUShort());
    default:
        return std::nullopt;
    }
}

// True when the field lives in an attribute of this file rather than the content description.
bool InAttribute(const TagLib::ASF::Tag& tag, const AsfField& field) {
    if (field.slot == Slot::Description) {
        // The attribute counts only while the content description has no comment. With neither
        // present, the answer is false, so a new comment goes into the content description.
        return tag.comment().isEmpty() && tag.contains(kDescriptionAttribute);
    }
    return field.slot == Slot::Attribute;
}

// The attribute name a field is read from and set in.
const char* AttributeName(const TagLib::ASF::Tag& tag, const AsfField& field) {
    if (field.slot == Slot::Description) {
        return kDescriptionAttribute;
    }
    // The old name is used only if the file has it and lacks the new one. A file with both uses
    // WM/TrackNumber, and a file with neither gets WM/TrackNumber.
    if (std::strcmp(field.attribute, "WM/TrackNumber") == 0 && !tag.contains(field.attribute) &&
        tag.contains(kOldTrack)) {
        return kOldTrack;
    }
    return field.attribute;
}

// Digits that a number gives back unchanged ("7", not "07").
bool IsNumber(const std::string& text) {
    // Nine digits are at most 999999999, which fits a 32-bit number, so the std::stoul in
    // SetAttribute cannot overflow. A longer number is kept as text.
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Sets the attribute's text, keeping its number type when the text is a number,
// and its language and stream.
bool SetAttribute(TagLib::ASF::Tag& tag, const String& name, const std::string& value) {
    const TagLib::ASF::AttributeList existing = tag.attribute(name);
    if (value.empty()) {
        tag.removeItem(name);
        return true;
    }
    if (!existing.isEmpty() && !AttributeText(existing.front())) {
        return false; // pictures and binary values are not ours to change
    }
    // Only a DWORD attribute stays a number. Over a DWORD, "7" is stored as the number 7, while
    // "07" or "3/12" turns the attribute into text, since a number would not give them back.
    const bool numeric = !existing.isEmpty() && existing.front().type() == Attribute::DWordType && IsNumber(value);
    Attribute attribute =
        numeric ? Attribute(static_cast<unsigned>(std::stoul(value))) : Attribute(String(value, String::UTF8));
    // A new Attribute starts with default language and stream, so both are carried over from the
    // first existing one.
    if (!existing.isEmpty()) {
        attribute.setLanguage(existing.front().language());
        attribute.setStream(existing.front().stream());
    }
    tag.setAttribute(name, attribute);
    return true;
}

bool OpenAsf(TagLib::FileStream& stream) {
    return stream.isOpen() && TagLib::ASF::File::isSupported(&stream);
}

// Reads eight bytes, lowest first, by going from the highest down: 10 27 followed by six zero
// bytes gives 0x2710, which is 10000. The caller must make sure that at + 8 bytes are there.
uint64_t Le64(const TagLib::ByteVector& bytes, unsigned at) {
    uint64_t value = 0;
    // The test comes before the decrement, so i runs from 7 to 0 and the loop ends without the
    // unsigned counter wrapping inside it.
    for (unsigned i = 8; i-- > 0;) {
        // Without the cast, a byte above 0x7F could be sign-extended and set all the higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

TagLib::ByteVector ToLe64(uint64_t value) {
    TagLib::ByteVector bytes(8, '\0');
    for (unsigned i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// TagLib grows or shrinks the header on a save but leaves the file size in the
// file properties object as it was; players that seek by it need the new one.
bool UpdateFileSize(TagLib::IOStream& stream) {
    // The length is given because the id contains a zero byte, at which a plain C string would
    // end.
    static const TagLib::ByteVector kFileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65",
                                                    16);
    constexpr unsigned kHeaderObjectSize = 30;
    constexpr unsigned kObjectHeaderSize = 24;
    constexpr unsigned kFileSizeOffset = 40;
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(kHeaderObjectSize);
    if (head.size() != kHeaderObjectSize) {
        return false;
    }
    const uint64_t headerEnd = Le64(head, 16);
    uint64_t at = kHeaderObjectSize;
    // Walks the objects inside the header by their sizes: one of 104 bytes at offset 30 leads to
    // the next at 134. An object must have room for its 16-byte id and 8-byte size before
    // headerEnd.
    while (at + kObjectHeaderSize <= headerEnd) {
        stream.seek(static_cast<long>(at));
        const TagLib::ByteVector object = stream.readBlock(kFileSizeOffset + 8);
        // The read asks for 48 bytes, enough to reach the end of the size field. Another kind of
        // object may be shorter at the end of the file, so only its 24-byte head is required here.
        if (object.size() < kObjectHeaderSize) {
            return false;
        }
        const uint64_t size = Le64(object, 16);
        if (object.mid(0, 16) == kFileProperties) {
            if (object.size() != kFileSizeOffset + 8) {
                return false;
            }
            const auto length = static_cast<uint64_t>(stream.length());
            if (Le64(object, kFileSizeOffset) != length) {
                // Eight bytes are overwritten in place, so the length just measured stays true.
                stream.seek(static_cast<long>(at + kFileSizeOffset));
                stream.writeBlock(ToLe64(length));
            }
            return true;
        }
        // A size below the object's own head is broken, and a size of 0 would keep the loop at the
        // same offset for ever.
        if (size < kObjectHeaderSize) {
            return false;
        }
        at += size;
    }
    return true; // no file properties object: nothing to keep in step
}

} // namespace

bool AsfFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!OpenAsf(stream)) {
        return false;
    }
    // The false skips the audio properties, which neither Read nor Write needs.
    TagLib::ASF::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    const TagLib::ASF::Tag& tag = *file.tag();
    for (const auto& field : kFields) {
        if (!InAttribute(tag, field)) {
            const String text = Slotted(tag, field.slot);
            if (!text.isEmpty()) {
                m_values[field.name] = text.to8Bit(true);
            }
            continue;
        }
        const TagLib::ASF::AttributeList list = tag.attribute(AttributeName(tag, field));
        if (!list.isEmpty()) {
            // Only the first attribute of a name is read; if it is not text or a number, the field
            // is left out of m_values.
            if (auto text = AttributeText(list.front())) {
                m_values[field.name] = *text;
            }
        }
    }
    return true;
}

std::optional<std::string> AsfFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr) {
        return std::nullopt;
    }
    return value;
}

bool AsfFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenAsf(stream) || stream.readOnly()) {
        return false;
    }
    TagLib::ASF::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    TagLib::ASF::Tag& tag = *file.tag();
    for (const auto& [name, value] : pending) {
        const AsfField* field = Find(name);
        if (field == nullptr) {
            return false;
        }
        // The place is worked out for each field against the tag as already changed in memory.
        // Nothing reaches the file before save, so a refusal in the loop leaves it unchanged.
        if (!InAttribute(tag, *field)) {
            SetSlotted(tag, field->slot, String(value, String::UTF8));
        } else if (!SetAttribute(tag, AttributeName(tag, *field), value)) {
            return false;
        }
    }
    // The size can be corrected only after save, which may change the file's length; if save
    // fails, the correction is not tried.
    return file.save() && UpdateFileSize(stream);
}

} // namespace sorakin::tags
