/*
 * Handles three tags of an MPEG file side by side, told apart by the end of the field name: _v1
 * for ID3v1, _v2 for ID3v2 and _APE for APEv2. Read gathers them into m_values and keeps the ID3v1
 * block, which Accept needs to know field widths and encoding. Write sorts the pending names by
 * tag and writes ID3v2, then APE, then ID3v1, reading the later ones from the stream only when
 * their turn comes.
 */
#include "mp3infp/Mp3Format.h"

#include <array>
#include <utility>
#include <vector>

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tfilestream.h>

#include "mp3infp/ApeTagBlock.h"
#include "mp3infp/Id3v2Editor.h"
#include "mp3infp/Id3v2Fields.h"
#include "mp3infp/LegacyText.h"
#include "mp3infp/ValueSlots.h"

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

// Works for both kinds of table, as each entry has a name. The pointer is into the table passed
// in, so it stays valid as long as that does.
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
    // The first twelve bytes are enough, because the "ftyp" mark of MP4 files stands at offset 4
    // and the others at the start.
    return head.startsWith("RIFF") || head.startsWith("OggS") || head.startsWith("fLaC") || head.startsWith("MAC ") ||
           head.startsWith("\x30\x26\xB2\x75") || head.containsAt("ftyp", 4);
}

bool OpenMpeg(TagLib::FileStream& stream) {
    // The container check comes first because isSupported may find a frame sync in the bytes of
    // another format.
    return stream.isOpen() && !IsOtherContainer(stream) && TagLib::MPEG::File::isSupported(&stream);
}

// One field that decodes as UTF-8 is enough to prefer UTF-8 for the whole block, so that new
// values match the text already there.
bool PrefersUtf8(const Id3v1Block& block) {
    for (const auto& entry : kV1Fields) {
        if (DecodeLegacy(block.FieldBytes(entry.field)).form == LegacyForm::Utf8) {
            return true;
        }
    }
    return false;
}

// Writes the ID3v2 tag where its layout is beyond Id3v2Editor, through TagLib.
// Only that tag is written: the others keep their bytes, and no ID3v1 tag is
// added behind our back.
bool SaveWithTagLib(TagLib::IOStream& stream,
                    const std::vector<std::pair<std::string, std::vector<std::string>>>& frames) {
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid()) {
        return false;
    }
    // TagLib cannot write ID3v2.2; such a tag is saved as 2.3.
    const bool hadId3v2 = file.hasID3v2Tag();
    // Only an existing 2.4 tag stays 2.4. A 2.2 or 2.3 tag, or none at all, leads to 2.3.
    const auto version =
        hadId3v2 && file.ID3v2Tag()->header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
    const bool preferUtf8 = hadId3v2 && Id3v2PrefersUtf8(*file.ID3v2Tag());
    for (const auto& [key, values] : frames) {
        // The true makes TagLib create the tag when the file has none.
        WriteId3v2Values(*file.ID3v2Tag(true), key, values, version, preferUtf8);
    }
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
}

// {"A", "B"} becomes A, a zero byte, B, and an empty list becomes an empty text. The separator is
// built by length because a "\0" literal would convert to an empty string.
std::string JoinedWithNul(const std::vector<std::string>& values) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        joined += (i > 0 ? std::string(1, '\0') : std::string()) + values[i];
    }
    return joined;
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
    // hasID3v2Tag tells whether the file itself has the tag, so a file without one adds no _v2
    // values.
    if (file.hasID3v2Tag()) {
        for (const auto& entry : kV2Fields) {
            if (auto texts = ReadId3v2Values(*file.ID3v2Tag(), entry.key)) {
                std::vector<std::string> values;
                for (const Id3v2Text& text : *texts) {
                    values.push_back(text.utf8);
                }
                PutValues(m_values, entry.name, values);
            }
        }
    }
    if (const auto ape = ApeTagBlock::ReadFrom(stream)) {
        for (const auto& entry : kApeFields) {
            if (auto values = ape->Values(entry.key)) {
                PutValues(m_values, entry.name, *values);
            }
        }
    }
    // Kept for Accept, which is given no path and cannot read the block itself. A file without the
    // tag resets it, so nothing stays from an earlier Read.
    m_id3v1 = Id3v1Block::ReadFrom(stream);
    m_id3v1PrefersUtf8 = m_id3v1 && PrefersUtf8(*m_id3v1);
    if (m_id3v1) {
        for (const auto& entry : kV1Fields) {
            const std::string bytes = m_id3v1->FieldBytes(entry.field);
            if (!bytes.empty()) {
                // The second argument tells whether the text fills its field to the last byte, in
                // which case it may have been cut when it was stored.
                m_values[entry.name] = DecodeLegacy(bytes, bytes.size() == m_id3v1->Width(entry.field)).utf8;
            }
        }
    }
    return true;
}

std::optional<std::string> Mp3Format::Accept(const std::string& field, const std::string& value) {
    if (const auto* v1 = Find(kV1Fields, field)) {
        // Without a tag in the file, an empty block supplies the field widths.
        const Id3v1Block block = m_id3v1 ? *m_id3v1 : Id3v1Block::Empty();
        const std::size_t width = block.Width(v1->field);
        const auto bytes = EncodeLegacyCut(value, m_id3v1PrefersUtf8, width);
        if (!bytes) {
            return std::nullopt;
        }
        // The value is encoded, cut to the field's width and decoded again, so the caller gets
        // back what the tag can hold, which may be shorter than what was given.
        return DecodeLegacy(*bytes, bytes->size() == width).utf8;
    }
    const auto slot = ParseValueSlot(field);
    // The _v2 and _APE fields may hold several values, so their names are parsed as slots and
    // checked against the values already there. The text itself comes back unchanged.
    if (slot && (Find(kV2Fields, slot->field) != nullptr || Find(kApeFields, slot->field) != nullptr) &&
        SlotTakes(m_values, *slot, value)) {
        return value;
    }
    return std::nullopt;
}

bool Mp3Format::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    if (!OpenMpeg(stream) || stream.readOnly()) {
        return false;
    }
    // Each field set is written with all its values, as they stand after the sets.
    std::vector<std::pair<std::string, std::vector<std::string>>> frames;
    std::vector<std::pair<std::string, std::vector<std::string>>> apeItems;
    for (const std::string& name : FieldsOf(pending)) {
        // A _v1 name matches neither table and is left for the last loop.
        if (const auto* v2 = Find(kV2Fields, name)) {
            frames.emplace_back(v2->key, ValuesOf(m_values, name));
        } else if (const auto* ape = Find(kApeFields, name)) {
            apeItems.emplace_back(ape->key, ValuesOf(m_values, name));
        }
    }
    // Without a pending _v2 field the ID3v2 tag is not touched at all.
    if (!frames.empty()) {
        std::vector<std::pair<std::string, std::string>> joined;
        for (const auto& [key, values] : frames) {
            joined.emplace_back(key, JoinedWithNul(values));
        }
        const Id3v2Editor::Result result = Id3v2Editor::Apply(stream, joined);
        // TagLib steps in only when the editor reports the layout as unsupported. A plain failure
        // ends the write, and the fallback takes the separate values rather than the joined text.
        if (result == Id3v2Editor::Result::Failed ||
            (result == Id3v2Editor::Result::Unsupported && !SaveWithTagLib(stream, frames))) {
            return false;
        }
    }
    if (!apeItems.empty()) {
        // Read only now, since writing the ID3v2 tag can change its length and move everything
        // behind it.
        std::optional<ApeTagBlock> ape = ApeTagBlock::ReadFrom(stream);
        if (!ape) {
            return false;
        }
        for (const auto& [key, values] : apeItems) {
            // Each item must take text before the block is written, so a binary item under one key
            // keeps the whole APE tag as it was.
            if (!ape->TakesText(key)) {
                return false;
            }
            ape->SetValues(key, values);
        }
        if (!ape->WriteTo(stream)) {
            return false;
        }
    }
    std::optional<Id3v1Block> block;
    bool preferUtf8 = false;
    for (const auto& [name, value] : pending) {
        const auto* v1 = Find(kV1Fields, name);
        if (v1 == nullptr) {
            continue;
        }
        // The block is read once, at the first _v1 field, after the other tags are in place. Later
        // fields are set in the same block, so they do not overwrite one another.
        if (!block) {
            block = Id3v1Block::ReadFrom(stream);
            if (!block) {
                block = Id3v1Block::Empty();
            }
            // Taken from the block in the file now, before any new value is set in it.
            preferUtf8 = PrefersUtf8(*block);
        }
        // Unlike the other two tags, ID3v1 takes its text from pending, as each field holds a
        // single value.
        const auto bytes = EncodeLegacyCut(value, preferUtf8, block->Width(v1->field));
        if (!bytes) {
            return false;
        }
        block->SetField(v1->field, *bytes);
    }
    // With no _v1 field pending there is no block, which counts as success and adds no ID3v1 tag
    // to the file.
    return !block || block->WriteTo(stream);
}

} // namespace sorakin::tags
