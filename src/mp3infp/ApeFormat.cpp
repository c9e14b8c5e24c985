/*
 * Reads and writes the APEv2 fields of Monkey's Audio files. TagLib only confirms that the stream
 * is such a file; the tag itself goes through ApeTagBlock. Read fills m_values, Accept checks a
 * new value against them, and Write takes the names from the pending sets but the values from
 * m_values, which must therefore already hold the new state.
 */
#include "mp3infp/ApeFormat.h"

#include <array>

#include <taglib/apefile.h>
#include <taglib/apeproperties.h>
#include <taglib/tfilestream.h>

#include "mp3infp/ApeTagBlock.h"
#include "mp3infp/ValueSlots.h"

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
    // Opened read-only, so a file without write permission can still be read.
    TagLib::FileStream stream(path.c_str(), true);
    if (!OpenApe(stream)) {
        return false;
    }
    TagLib::APE::File file(&stream, true);
    if (!IsReadable(file)) {
        return false;
    }
    // When no tag block comes back, the read still succeeds and leaves m_values empty.
    if (const auto tag = ApeTagBlock::ReadFrom(stream)) {
        for (const auto& entry : kFields) {
            if (auto values = tag->Values(entry.key)) {
                PutValues(m_values, entry.name, *values);
            }
        }
    }
    return true;
}

std::optional<std::string> ApeFormat::Accept(const std::string& field, const std::string& value) {
    const auto slot = ParseValueSlot(field);
    // The name must parse as a value slot, its field must be in kFields, and the slot must take
    // the value beside those already read.
    if (!slot || Find(slot->field) == nullptr || !SlotTakes(m_values, *slot, value)) {
        return std::nullopt;
    }
    return value;
}

bool ApeFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenApe(stream) || stream.readOnly()) {
        return false;
    }
    {
        // The TagLib file serves only for this check and is gone before the tag is edited through
        // the same stream.
        TagLib::APE::File file(&stream, true);
        if (!IsReadable(file)) {
            return false;
        }
    }
    // The tag is edited item by item: the others keep their bytes and order, and
    // an ID3v1 tag behind it is not touched.
    std::optional<ApeTagBlock> tag = ApeTagBlock::ReadFrom(stream);
    if (!tag) {
        return false;
    }
    for (const std::string& name : FieldsOf(pending)) {
        const KeyedField* field = Find(name);
        // WriteTo is reached only after each pending field has passed, so one unknown name or
        // non-text item ends the call before it.
        if (field == nullptr || !tag->TakesText(field->key)) {
            return false;
        }
        tag->SetValues(field->key, ValuesOf(m_values, name));
    }
    return tag->WriteTo(stream);
}

} // namespace sorakin::tags
