#include "mp3infp/Mp3Format.h"

#include <array>
#include <utility>
#include <vector>

#include <taglib/apetag.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>

#include "mp3infp/ApeFields.h"
#include "mp3infp/Id3v2Editor.h"
#include "mp3infp/Id3v2Fields.h"
#include "mp3infp/LegacyText.h"

namespace sorakin::tags {
namespace {

struct V1Field {
    const char* name;
    Id3v1Block::Field field;
};
constexpr std::array kV1Fields{
    V1Field{"INAM_v1", Id3v1Block::Field::Title},
    V1Field{"IART_v1", Id3v1Block::Field::Artist},
    V1Field{"IPRD_v1", Id3v1Block::Field::Album},
    V1Field{"ICMT_v1", Id3v1Block::Field::Comment},
};

struct KeyedField {
    const char* name;
    const char* key;
};
constexpr std::array kV2Fields{
    KeyedField{"INAM_v2", "TIT2"}, KeyedField{"IART_v2", "TPE1"},  KeyedField{"IPRD_v2", "TALB"},
    KeyedField{"ICMT_v2", "COMM"}, KeyedField{"IGNR_v2", "TCON"},  KeyedField{"ICOP_v2", "TCOP"},
    KeyedField{"ISFT_v2", "TSSE"}, KeyedField{"COMP_v2", "TCOM"},  KeyedField{"OART_v2", "TOPE"},
    KeyedField{"ENC2_v2", "TENC"}, KeyedField{"TRACK_v2", "TRCK"},
};
constexpr std::array kApeFields{
    KeyedField{"INAM_APE", "Title"},   KeyedField{"IART_APE", "Artist"}, KeyedField{"IPRD_APE", "Album"},
    KeyedField{"ICMT_APE", "Comment"}, KeyedField{"IGNR_APE", "Genre"},  KeyedField{"TRACK_APE", "Track"},
};

template <typename Table> const typename Table::value_type* Find(const Table& table, const std::string& name) {
    for (const auto& entry : table) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Other containers whose bytes may happen to hold an MPEG frame sync: never
// write an ID3 tag into them.
bool IsOtherContainer(TagLib::IOStream& stream) {
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(12);
    return head.startsWith("RIFF") || head.startsWith("OggS") || head.startsWith("fLaC") || head.startsWith("MAC ") ||
           head.startsWith("\x30\x26\xB2\x75") || head.containsAt("ftyp", 4);
}

bool OpenMpeg(TagLib::FileStream& stream) {
    return stream.isOpen() && !IsOtherContainer(stream) && TagLib::MPEG::File::isSupported(&stream);
}

bool PrefersUtf8(const Id3v1Block& block) {
    for (const auto& entry : kV1Fields) {
        if (DecodeLegacy(block.FieldBytes(entry.field)).form == LegacyForm::Utf8) {
            return true;
        }
    }
    return false;
}

// Writes the APE tag, and the ID3v2 tag where its layout is beyond Id3v2Editor,
// through TagLib. Only the tags that changed are written: the others keep their
// bytes, and no ID3v1 tag is added behind our back.
bool SaveWithTagLib(TagLib::IOStream& stream, const FieldValues& pending, bool withId3v2) {
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid()) {
        return false;
    }
    // TagLib cannot write ID3v2.2; such a tag is saved as 2.3.
    const bool hadId3v2 = file.hasID3v2Tag();
    const auto version =
        hadId3v2 && file.ID3v2Tag()->header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
    const bool preferUtf8 = hadId3v2 && Id3v2PrefersUtf8(*file.ID3v2Tag());
    int tags = TagLib::MPEG::File::NoTags;
    for (const auto& [name, value] : pending) {
        if (const auto* v2 = Find(kV2Fields, name); v2 != nullptr && withId3v2) {
            WriteId3v2Field(*file.ID3v2Tag(true), v2->key, value, version, preferUtf8);
            tags |= TagLib::MPEG::File::ID3v2;
        } else if (const auto* ape = Find(kApeFields, name)) {
            if (!ApeFieldTakesText(file.APETag(false), ape->key)) {
                return false;
            }
            WriteApeField(*file.APETag(true), ape->key, value);
            tags |= TagLib::MPEG::File::APE;
        }
    }
    return tags == TagLib::MPEG::File::NoTags ||
           file.save(tags, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
}

} // namespace

bool Mp3Format::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    if (!OpenMpeg(stream)) {
        return false;
    }
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid()) {
        return false;
    }
    if (file.hasID3v2Tag()) {
        for (const auto& entry : kV2Fields) {
            if (auto text = ReadId3v2Field(*file.ID3v2Tag(), entry.key)) {
                m_values[entry.name] = text->utf8;
            }
        }
    }
    if (file.hasAPETag()) {
        for (const auto& entry : kApeFields) {
            if (auto text = ReadApeField(*file.APETag(), entry.key)) {
                m_values[entry.name] = *text;
            }
        }
    }
    m_id3v1 = Id3v1Block::ReadFrom(stream);
    m_id3v1PrefersUtf8 = m_id3v1 && PrefersUtf8(*m_id3v1);
    if (m_id3v1) {
        for (const auto& entry : kV1Fields) {
            const std::string bytes = m_id3v1->FieldBytes(entry.field);
            if (!bytes.empty()) {
                m_values[entry.name] = DecodeLegacy(bytes, bytes.size() == m_id3v1->Width(entry.field)).utf8;
            }
        }
    }
    return true;
}

std::optional<std::string> Mp3Format::Accept(const std::string& field, const std::string& value) {
    if (const auto* v1 = Find(kV1Fields, field)) {
        const Id3v1Block block = m_id3v1 ? *m_id3v1 : Id3v1Block::Empty();
        const auto bytes = EncodeLegacyCut(value, m_id3v1PrefersUtf8, block.Width(v1->field));
        if (!bytes) {
            return std::nullopt;
        }
        return DecodeLegacy(*bytes).utf8;
    }
    if (Find(kV2Fields, field) != nullptr || Find(kApeFields, field) != nullptr) {
        return value;
    }
    return std::nullopt;
}

bool Mp3Format::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenMpeg(stream) || stream.readOnly()) {
        return false;
    }
    std::vector<std::pair<std::string, std::string>> id3v2Values;
    bool apeSet = false;
    for (const auto& [name, value] : pending) {
        if (const auto* v2 = Find(kV2Fields, name)) {
            id3v2Values.emplace_back(v2->key, value);
        }
        apeSet = apeSet || Find(kApeFields, name) != nullptr;
    }
    bool id3v2ByTagLib = false;
    if (!id3v2Values.empty()) {
        const Id3v2Editor::Result result = Id3v2Editor::Apply(stream, id3v2Values);
        if (result == Id3v2Editor::Result::Failed) {
            return false;
        }
        id3v2ByTagLib = result == Id3v2Editor::Result::Unsupported;
    }
    if ((id3v2ByTagLib || apeSet) && !SaveWithTagLib(stream, pending, id3v2ByTagLib)) {
        return false;
    }
    std::optional<Id3v1Block> block;
    bool preferUtf8 = false;
    for (const auto& [name, value] : pending) {
        const auto* v1 = Find(kV1Fields, name);
        if (v1 == nullptr) {
            continue;
        }
        if (!block) {
            block = Id3v1Block::ReadFrom(stream);
            if (!block) {
                block = Id3v1Block::Empty();
            }
            preferUtf8 = PrefersUtf8(*block);
        }
        const auto bytes = EncodeLegacyCut(value, preferUtf8, block->Width(v1->field));
        if (!bytes) {
            return false;
        }
        block->SetField(v1->field, *bytes);
    }
    return !block || block->WriteTo(stream);
}

} // namespace sorakin::tags
