/*
 * Reads and writes the Vorbis comment of an Ogg Vorbis file through TagLib, under a fixed table of
 * field names. Read opens the file read-only and fills m_values with the first value of each key
 * it finds. Write opens the file anew, changes the comment in memory and saves once at the end.
 * Both choose the key through KeyOf, so a comment read from DESCRIPTION is also written back
 * there.
 */
#include "mp3infp/OggFormat.h"

#include <array>

#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace sorakin::tags {
namespace {

using TagLib::String;

struct KeyedField {
    const char* name;
    const char* key;
};
constexpr std::array kFields{
    KeyedField{"INAM", "TITLE"},        KeyedField{"IART", "ARTIST"}, KeyedField{"IPRD", "ALBUM"},
    KeyedField{"ICMT", "COMMENT"},      KeyedField{"ICRD", "DATE"},   KeyedField{"IGNR", "GENRE"},
    KeyedField{"TRACK", "TRACKNUMBER"},
};
// Some writers keep the comment in DESCRIPTION.
constexpr const char* kOtherComment = "DESCRIPTION";

const KeyedField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// COMMENT wins when both keys exist. With neither present the key stays COMMENT, so a new comment
// is created under that name.
String KeyOf(const TagLib::Ogg::XiphComment& comment, const KeyedField& field) {
    const String key(field.key);
    if (key == "COMMENT" && !comment.contains(key) && comment.contains(kOtherComment)) {
        return kOtherComment;
    }
    return key;
}

bool OpenVorbis(TagLib::FileStream& stream) {
    return stream.isOpen() && TagLib::Ogg::Vorbis::File::isSupported(&stream);
}

} // namespace

bool OggFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!OpenVorbis(stream)) {
        return false;
    }
    // The File does not own the stream, so the stream is declared first and destroyed last; false
    // skips reading the audio properties.
    TagLib::Ogg::Vorbis::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    const TagLib::Ogg::XiphComment& comment = *file.tag();
    const auto& fields = comment.fieldListMap();
    for (const auto& field : kFields) {
        const auto it = fields.find(KeyOf(comment, field));
        if (it != fields.end() && !it->second.isEmpty()) {
            m_values[field.name] = it->second.front().to8Bit(true);
        }
    }
    return true;
}

std::optional<std::string> OggFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr) {
        return std::nullopt;
    }
    return value;
}

bool OggFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenVorbis(stream) || stream.readOnly()) {
        return false;
    }
    TagLib::Ogg::Vorbis::File file(&stream, false);
    if (!file.isValid() || file.tag() == nullptr) {
        return false;
    }
    TagLib::Ogg::XiphComment& comment = *file.tag();
    for (const auto& [name, value] : pending) {
        const KeyedField* field = Find(name);
        if (field == nullptr) {
            // Leaving in mid-loop changes nothing on disk, because only save() below writes.
            return false;
        }
        const String key = KeyOf(comment, *field);
        if (value.empty()) {
            comment.removeFields(key);
        } else {
            // true replaces all values of the key: a file with two ARTIST entries has one after
            // the set.
            comment.addField(key, String(value, String::UTF8), true);
        }
    }
    return file.save();
}

} // namespace sorakin::tags
