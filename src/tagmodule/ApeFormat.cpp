// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/ApeFormat.h"

#include "tagmodule/CheckedFileStream.h"

#include <array>
#include <memory>

#include <taglib/apefile.h>
#include <taglib/mpcfile.h>
#include <taglib/tfilestream.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavpackfile.h>

#include "tagmodule/ApeTagBlock.h"
#include "tagmodule/ValueSlots.h"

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

template <typename File> std::unique_ptr<TagLib::File> OpenAs(TagLib::IOStream& stream) {
    if (!File::isSupported(&stream)) {
        return nullptr;
    }
    return std::make_unique<File>(&stream, true);
}

// The file read as its codec, or null. TagLib takes some broken files for these
// kinds (any bytes holding "MAC " for Monkey's Audio): the stream header must make
// sense too.
std::unique_ptr<TagLib::File> Open(TagLib::IOStream& stream, ApeCodec codec) {
    if (!stream.isOpen()) {
        return nullptr;
    }
    std::unique_ptr<TagLib::File> file;
    switch (codec) {
    case ApeCodec::MonkeysAudio:
        file = OpenAs<TagLib::APE::File>(stream);
        break;
    case ApeCodec::WavPack:
        file = OpenAs<TagLib::WavPack::File>(stream);
        break;
    case ApeCodec::Musepack:
        file = OpenAs<TagLib::MPC::File>(stream);
        break;
    case ApeCodec::TrueAudio:
        file = OpenAs<TagLib::TrueAudio::File>(stream);
        break;
    }
    if (!file || !file->isValid() || file->audioProperties() == nullptr || file->audioProperties()->sampleRate() <= 0) {
        return nullptr;
    }
    return file;
}

} // namespace

bool ApeFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!Open(stream, m_codec)) {
        return false;
    }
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
    if (!slot || Find(slot->field) == nullptr || !SlotTakes(m_values, *slot, value)) {
        return std::nullopt;
    }
    return value;
}

bool ApeFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (stream.readOnly() || !Open(stream, m_codec)) {
        return false;
    }
    // The tag is edited item by item: the others keep their bytes and order, and
    // an ID3v1 tag behind it is not touched.
    std::optional<ApeTagBlock> tag = ApeTagBlock::ReadFrom(stream);
    if (!tag) {
        return false;
    }
    for (const std::string& name : FieldsOf(pending)) {
        const KeyedField* field = Find(name);
        if (field == nullptr || !tag->TakesText(field->key)) {
            return false;
        }
        tag->SetValues(field->key, ValuesOf(m_values, name));
    }
    return tag->WriteTo(stream);
}

} // namespace sorakin::tags
