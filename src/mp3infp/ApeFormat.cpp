#include "mp3infp/ApeFormat.h"

#include <array>

#include <taglib/apefile.h>
#include <taglib/apeproperties.h>
#include <taglib/apetag.h>
#include <taglib/tfilestream.h>

#include "mp3infp/ApeFields.h"
#include "mp3infp/Id3v1Block.h"

namespace sorakin::tags {
namespace {

struct KeyedField {
    const char* name;
    const char* key;
};
constexpr std::array kFields{
    KeyedField{"INAM", "Title"},   KeyedField{"IART", "Artist"}, KeyedField{"IPRD", "Album"},
    KeyedField{"ICMT", "Comment"}, KeyedField{"ICRD", "Year"},   KeyedField{"IGNR", "Genre"},
    KeyedField{"TRACK", "Track"},
};

const KeyedField* Find(const std::string& name) {
    for (const auto& entry : kFields) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

bool OpenApe(TagLib::FileStream& stream) {
    return stream.isOpen() && TagLib::APE::File::isSupported(&stream);
}

// TagLib takes any bytes holding "MAC " for Monkey's Audio; its stream header must make sense too.
bool IsReadable(TagLib::APE::File& file) {
    return file.isValid() && file.audioProperties() != nullptr && file.audioProperties()->sampleRate() > 0;
}

} // namespace

bool ApeFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!OpenApe(stream)) {
        return false;
    }
    TagLib::APE::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    if (file.hasAPETag()) {
        for (const auto& entry : kFields) {
            if (auto text = ReadApeField(*file.APETag(), entry.key)) {
                m_values[entry.name] = *text;
            }
        }
    }
    return true;
}

std::optional<std::string> ApeFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr) {
        return std::nullopt;
    }
    return value;
}

bool ApeFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenApe(stream) || stream.readOnly()) {
        return false;
    }
    // TagLib rewrites (or drops, when blank) the ID3v1 tag on every save; it is put back as it was.
    const std::optional<Id3v1Block> id3v1 = Id3v1Block::ReadFrom(stream);
    {
        TagLib::APE::File file(&stream, true);
        if (!IsReadable(file)) {
            return false;
        }
        for (const auto& [name, value] : pending) {
            const KeyedField* field = Find(name);
            if (field == nullptr || !ApeFieldTakesText(file.APETag(false), field->key)) {
                return false;
            }
            WriteApeField(*file.APETag(true), field->key, value);
        }
        if (!file.save()) {
            return false;
        }
    }
    return !id3v1 || id3v1->WriteTo(stream);
}

} // namespace sorakin::tags
