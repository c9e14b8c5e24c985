// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/AsfFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include <taglib/asffile.h>
#include <taglib/asftag.h>

#include "tagmodule/AsfContentDescription.h"
#include "tagmodule/SortValues.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

using TagLib::String;
using TagLib::ASF::Attribute;

// Title, author, description and copyright live in the content description object.
enum class Slot { Title, Author, Description, Copyright, Attribute };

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
// The attributes of the fields' sort values, read only.
struct SortAttribute {
    const char* name;
    const char* attribute;
};
constexpr std::array kSortFields{
    SortAttribute{"INAM", "WM/TitleSortOrder"},
    SortAttribute{"IART", "WM/ArtistSortOrder"},
    SortAttribute{"IPRD", "WM/AlbumSortOrder"},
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
        return tag.comment().isEmpty() && tag.contains(kDescriptionAttribute);
    }
    return field.slot == Slot::Attribute;
}

// The attribute name a field is read from and set in.
const char* AttributeName(const TagLib::ASF::Tag& tag, const AsfField& field) {
    if (field.slot == Slot::Description) {
        return kDescriptionAttribute;
    }
    if (std::strcmp(field.attribute, "WM/TrackNumber") == 0 && !tag.contains(field.attribute) &&
        tag.contains(kOldTrack)) {
        return kOldTrack;
    }
    return field.attribute;
}

// Digits that a number gives back unchanged ("7", not "07").
bool IsNumber(const std::string& text) {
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

// Sets the attribute's values, one attribute each, keeping the number type of a
// value that is a number, and the language and stream of the one it replaces.
bool SetAttributes(TagLib::ASF::Tag& tag, const String& name, const std::vector<std::string>& values) {
    const TagLib::ASF::AttributeList existing = tag.attribute(name);
    if (values.empty()) {
        tag.removeItem(name);
        return true;
    }
    for (const Attribute& attribute : existing) {
        if (!AttributeText(attribute)) {
            return false; // pictures and binary values are not ours to change
        }
    }
    TagLib::ASF::AttributeList list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Attribute* old = i < existing.size() ? &existing[static_cast<unsigned>(i)]
                                                   : (existing.isEmpty() ? nullptr : &existing.front());
        const bool numeric = old != nullptr && old->type() == Attribute::DWordType && IsNumber(values[i]);
        Attribute attribute = numeric ? Attribute(static_cast<unsigned>(std::stoul(values[i])))
                                      : Attribute(String(values[i], String::UTF8));
        if (old != nullptr) {
            attribute.setLanguage(old->language());
            attribute.setStream(old->stream());
        }
        list.append(attribute);
    }
    tag.setAttribute(name, list);
    return true;
}

bool OpenAsf(TagLib::IOStream& stream) {
    return stream.isOpen() && TagLib::ASF::File::isSupported(&stream);
}

uint64_t Le64(const TagLib::ByteVector& bytes, unsigned at) {
    uint64_t value = 0;
    for (unsigned i = 8; i-- > 0;) {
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

const TagLib::ByteVector kFileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
const TagLib::ByteVector kHeaderExtension("\xB5\x03\xBF\x5F\x2E\xA9\xCF\x11\x8E\xE3\x00\xC0\x0C\x20\x53\x65", 16);
const TagLib::ByteVector kExtendedContent("\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16);
constexpr unsigned kObjectHeaderSize = 24;

struct HeaderObject {
    TagLib::ByteVector guid;
    uint64_t offset = 0;
    uint64_t size = 0;
};

// The objects of the header in file order; empty when the header does not hold together.
std::vector<HeaderObject> HeaderObjects(TagLib::IOStream& stream) {
    constexpr unsigned kHeaderObjectSize = 30;
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(kHeaderObjectSize);
    if (head.size() != kHeaderObjectSize) {
        return {};
    }
    const uint64_t headerEnd = std::min<uint64_t>(Le64(head, 16), static_cast<uint64_t>(stream.length()));
    std::vector<HeaderObject> objects;
    for (uint64_t at = kHeaderObjectSize; at + kObjectHeaderSize <= headerEnd;) {
        stream.seek(static_cast<long>(at));
        const TagLib::ByteVector object = stream.readBlock(kObjectHeaderSize);
        const uint64_t size = Le64(object, 16);
        if (size < kObjectHeaderSize || size > headerEnd - at) {
            return {};
        }
        objects.push_back({object.mid(0, 16), at, size});
        at += size;
    }
    return objects;
}

// TagLib grows or shrinks the header on a save but leaves the file size in the
// file properties object as it was; players that seek by it need the new one.
bool UpdateFileSize(TagLib::IOStream& stream) {
    constexpr unsigned kFileSizeOffset = 40;
    for (const HeaderObject& object : HeaderObjects(stream)) {
        if (object.guid != kFileProperties) {
            continue;
        }
        if (object.size < kFileSizeOffset + 8) {
            return false;
        }
        const auto length = static_cast<uint64_t>(stream.length());
        stream.seek(static_cast<long>(object.offset + kFileSizeOffset));
        if (Le64(stream.readBlock(8), 0) != length) {
            stream.seek(static_cast<long>(object.offset + kFileSizeOffset));
            stream.writeBlock(ToLe64(length));
        }
        return true;
    }
    return true; // no file properties object: nothing to keep in step
}

// A repeated attribute keeps its first value in the extended content description
// and the others in the header extension (so TagLib writes them). Where the
// header extension comes first, TagLib reads the first value last: the names of
// the extended content description's attributes, whose last value read is their
// first, or an empty set when the order needs no mending.
std::set<String> NamesReadLast(TagLib::IOStream& stream) {
    const std::vector<HeaderObject> objects = HeaderObjects(stream);
    const auto extension =
        std::find_if(objects.begin(), objects.end(), [](const HeaderObject& o) { return o.guid == kHeaderExtension; });
    const auto content =
        std::find_if(objects.begin(), objects.end(), [](const HeaderObject& o) { return o.guid == kExtendedContent; });
    std::set<String> names;
    if (extension == objects.end() || content == objects.end() || content < extension) {
        return names;
    }
    stream.seek(static_cast<long>(content->offset + kObjectHeaderSize));
    const TagLib::ByteVector data = stream.readBlock(static_cast<unsigned long>(content->size - kObjectHeaderSize));
    const auto le16 = [&data](unsigned at) {
        return static_cast<unsigned>(static_cast<unsigned char>(data[at]) |
                                     (static_cast<unsigned char>(data[at + 1]) << 8));
    };
    unsigned at = 2;
    for (unsigned n = data.size() >= 2 ? le16(0) : 0; n > 0 && at + 2 <= data.size(); --n) {
        const unsigned nameSize = le16(at);
        if (at + 2 + nameSize + 4 > data.size()) {
            break;
        }
        TagLib::ByteVector name = data.mid(at + 2, nameSize);
        if (name.endsWith(TagLib::ByteVector(2, '\0'))) {
            name.resize(name.size() - 2);
        }
        names.insert(String(name, String::UTF16LE));
        const unsigned valueSize = le16(at + 2 + nameSize + 2);
        at += 2 + nameSize + 4 + valueSize;
    }
    return names;
}

} // namespace

bool AsfFormat::Read(const std::string& path) {
    m_values.clear();
    ReadOnceStream stream(path);
    if (!OpenAsf(stream)) {
        return false;
    }
    TagLib::ASF::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    const TagLib::ASF::Tag& tag = *file.tag();
    const std::set<String> readLast = NamesReadLast(stream);
    for (const auto& field : kFields) {
        if (!InAttribute(tag, field)) {
            const String text = Slotted(tag, field.slot);
            if (!text.isEmpty()) {
                m_values[field.name] = text.to8Bit(true);
            }
            continue;
        }
        // A repeated attribute holds one value in each.
        std::vector<std::string> values;
        for (const Attribute& attribute : tag.attribute(AttributeName(tag, field))) {
            auto text = AttributeText(attribute);
            if (!text) {
                break;
            }
            values.push_back(std::move(*text));
        }
        if (values.size() > 1 && readLast.count(AttributeName(tag, field)) != 0) {
            std::rotate(values.begin(), values.end() - 1, values.end());
        }
        if (!values.empty()) {
            PutValues(m_values, field.name, values);
        }
    }
    for (const auto& field : kSortFields) {
        std::vector<std::string> values;
        for (const Attribute& attribute : tag.attribute(field.attribute)) {
            if (auto text = AttributeText(attribute)) {
                values.push_back(std::move(*text));
            }
        }
        PutValues(m_values, SortName(field.name), values);
    }
    return true;
}

std::optional<std::string> AsfFormat::Accept(const std::string& field, const std::string& value) {
    const auto slot = ParseValueSlot(field);
    if (!slot || Find(slot->field) == nullptr || !SlotTakes(m_values, *slot, value)) {
        return std::nullopt;
    }
    return value;
}

bool AsfFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (!OpenAsf(stream) || stream.readOnly()) {
        return false;
    }
    const auto descriptionBefore = AsfContentDescription::Read(stream);
    stream.seek(0); // TagLib reads the header from where the stream stands
    TagLib::ASF::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    TagLib::ASF::Tag& tag = *file.tag();
    for (const std::string& name : FieldsOf(pending)) {
        const AsfField* field = Find(name);
        if (field == nullptr) {
            return false;
        }
        const std::vector<std::string> values = ValuesOf(m_values, name);
        if (!InAttribute(tag, *field)) {
            SetSlotted(tag, field->slot, String(values.empty() ? std::string() : values.front(), String::UTF8));
        } else if (!SetAttributes(tag, AttributeName(tag, *field), values)) {
            return false;
        }
    }
    return file.save() && AsfContentDescription::DropAddedEmptyStrings(stream, descriptionBefore) &&
           UpdateFileSize(stream);
}

} // namespace sorakin::tags
