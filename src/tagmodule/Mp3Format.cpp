// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Mp3Format.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <array>
#include <utility>
#include <vector>

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "tagmodule/ApeTagBlock.h"
#include "tagmodule/Id3v1Fields.h"
#include "tagmodule/Id3v2Editor.h"
#include "tagmodule/Id3v2FieldTable.h"
#include "tagmodule/Id3v2Fields.h"
#include "tagmodule/SortValues.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

// Reads and writes the ID3v2, APE and ID3v1 tags of an MPEG audio stream, whose fields share one
// map of values under separate names. Reading, reading back and writing each begin by checking
// that the stream is MPEG audio. ID3v2 goes through a route that touches single frames where it
// can, and through TagLib where the layout demands it. Writing takes the ID3v2 and APE values from
// the map, which must already hold the new ones; the pending set tells which fields changed.
// Reading back refreshes the saved fields, falling back on a full read.
struct KeyedField {
    const char* name;
    const char* key;
};
constexpr std::array kApeFields{
    KeyedField{"INAM_APE", "Title"},   KeyedField{"IART_APE", "Artist"}, KeyedField{"IPRD_APE", "Album"},
    KeyedField{"ICMT_APE", "Comment"}, KeyedField{"IGNR_APE", "Genre"},  KeyedField{"TRACK_APE", "Track"},
};
// The keys of the fields' sort values in the APE tag, read only.
constexpr std::array kApeSortFields{
    KeyedField{"INAM_APE", "TITLESORT"},
    KeyedField{"IART_APE", "ARTISTSORT"},
    KeyedField{"IPRD_APE", "ALBUMSORT"},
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
    // Callers may leave the stream anywhere, so the check goes to the start itself. Twelve bytes
    // are enough to reach "ftyp", which stands at offset 4 behind the box size.
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(12);
    return head.startsWith("RIFF") || head.startsWith("OggS") || head.startsWith("fLaC") || head.startsWith("MAC ") ||
           head.startsWith("\x30\x26\xB2\x75") || head.containsAt("ftyp", 4);
}

// The length of the MPEG audio frame whose header is at bytes[at], 0 when no
// valid header is there.
std::size_t FrameLength(const TagLib::ByteVector& bytes, unsigned at) {
    // The lambda below reads four bytes unchecked, so they must all be there.
    if (at + 4 > bytes.size()) {
        return 0;
    }
    const auto b = [&](unsigned i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
    if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0) {
        return 0;
    }
    const unsigned version = (b(1) >> 3) & 3; // 0 MPEG 2.5, 2 MPEG 2, 3 MPEG 1
    const unsigned layer = (b(1) >> 1) & 3;   // 3 layer I, 2 layer II, 1 layer III
    const unsigned bitrateIndex = b(2) >> 4;
    const unsigned rateIndex = (b(2) >> 2) & 3;
    // Reserved values, and the free bitrate of index 0, give no length to work out.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    static constexpr unsigned kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr unsigned kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const unsigned layerIndex = 3 - layer; // 0 layer I, 1 layer II, 2 layer III
    const unsigned bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    // MPEG 2 runs at half the MPEG 1 rates and MPEG 2.5 at a quarter: 44100 becomes 22050 or
    // 11025.
    const unsigned rate = kRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    const unsigned padding = (b(2) >> 1) & 1;
    if (layerIndex == 0) {
        return (12 * bitrate / rate + padding) * 4;
    }
    const unsigned perFrame = layerIndex == 2 && !mpeg1 ? 72 : 144;
    // The header FF FB 90 00 is MPEG 1 layer III at 128000 bits and 44100 Hz without padding: 144
    // * 128000 / 44100 gives 417 bytes, rounded down.
    return perFrame * bitrate / rate + padding;
}

// Where the ID3v2 tags at the start of the stream end: players read past a
// second tag behind the first.
long AfterLeadingTags(TagLib::IOStream& stream) {
    long at = 0;
    for (;;) {
        stream.seek(at);
        const TagLib::ByteVector head = stream.readBlock(10);
        // Also ends the loop at the end of the stream, where fewer than ten bytes come back.
        if (head.size() != 10 || !head.startsWith("ID3")) {
            return at;
        }
        long size = 0;
        for (unsigned i = 6; i < 10; ++i) {
            // Each size byte carries seven bits: 00 00 02 01 is 2 * 128 + 1 = 257.
            size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
        }
        // The stored size leaves out the ten-byte header and the footer that flag 0x10 announces,
        // so 257 moves on by 267, or by 277 with a footer. Each round advances by ten at least, so
        // the loop must end.
        at += 10 + size + ((static_cast<unsigned char>(head[5]) & 0x10) != 0 ? 10 : 0);
    }
}

// As players find the audio: two frames in a row within the first bytes after
// the leading tags, whatever junk comes before them.
bool HasMpegFrames(TagLib::IOStream& stream) {
    constexpr unsigned long kSearched = 64 * 1024;
    stream.seek(AfterLeadingTags(stream));
    const TagLib::ByteVector bytes = stream.readBlock(kSearched);
    for (unsigned at = 0; at + 4 <= bytes.size(); ++at) {
        const std::size_t length = FrameLength(bytes, at);
        // Junk can hold a frame sync by chance, so a valid header has to follow right behind the
        // frame. Where too few bytes are left for one, the frame must end exactly with the bytes
        // read, which lets a file of a single frame pass.
        if (length >= 4 &&
            (at + length + 4 > bytes.size() ? at + length == bytes.size()
                                            : FrameLength(bytes, at + static_cast<unsigned>(length)) > 0)) {
            return true;
        }
    }
    return false;
}

bool OpenMpeg(TagLib::IOStream& stream) {
    // The order counts: other containers are turned away before either search for MPEG frames can
    // find a chance match in them.
    return stream.isOpen() && !IsOtherContainer(stream) &&
           (TagLib::MPEG::File::isSupported(&stream) || HasMpegFrames(stream));
}

// Writes the ID3v2 tag where its layout is beyond Id3v2Editor, through TagLib.
// Only that tag is written: the others keep their bytes, and no ID3v1 tag is
// added behind our back.
bool SaveWithTagLib(TagLib::IOStream& stream,
                    const std::vector<std::pair<std::string, std::vector<std::string>>>& frames) {
    // The last argument skips the audio properties, which writing a tag does not need.
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (!file.isValid()) {
        return false;
    }
    // TagLib cannot write ID3v2.2; such a tag is saved as 2.3.
    const bool hadId3v2 = file.hasID3v2Tag();
    const auto version =
        hadId3v2 && file.ID3v2Tag()->header()->majorVersion() == 4 ? TagLib::ID3v2::v4 : TagLib::ID3v2::v3;
    const bool preferUtf8 = hadId3v2 && Id3v2PrefersUtf8(*file.ID3v2Tag());
    for (const auto& [key, values] : frames) {
        WriteId3v2Values(*file.ID3v2Tag(true), key, values, version, preferUtf8);
    }
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
}

} // namespace

bool Mp3Format::Read(const std::string& path) {
    ReadOnceStream stream(path);
    return ReadOpened(path, stream);
}

bool Mp3Format::ReadOpened(const std::string& /*path*/, ReadOnceStream& stream) {
    // Cleared before the check, so a refused stream leaves no values of an earlier read behind.
    m_values.clear();
    if (!OpenMpeg(stream)) {
        return false;
    }
    m_unreadable.clear();
    // Our fields' frames alone where the tag's layout allows; else TagLib reads
    // the whole tag (and finds one that junk keeps from the start of the file).
    if (!ReadId3v2TagFieldsFromFrames(stream, m_values, m_unreadable)) {
        TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file.isValid()) {
            return false;
        }
        // A file without an ID3v2 tag is no failure; the APE and ID3v1 tags are still read.
        if (file.hasID3v2Tag()) {
            ReadId3v2TagFields(*file.ID3v2Tag(), stream, m_values, m_unreadable);
        }
    }
    if (const auto ape = ApeTagBlock::ReadFrom(stream)) {
        for (const auto& entry : kApeFields) {
            if (auto values = ape->Values(entry.key)) {
                PutValues(m_values, entry.name, *values);
            }
        }
        for (const auto& entry : kApeSortFields) {
            if (auto values = ape->Values(entry.key)) {
                PutValues(m_values, SortName(entry.name), *values);
            }
        }
    }
    m_id3v1.Read(stream, m_values);
    return true;
}

bool Mp3Format::ReadBack(const std::string& path, const FieldValues& saved) {
    std::vector<std::string> id3v2;
    std::vector<const KeyedField*> ape;
    bool id3v1 = false;
    // Sorts the saved fields by the tag they live in, so that only the tags concerned are read
    // again.
    for (const std::string& field : FieldsOf(saved)) {
        if (Id3v2FrameOf(field) != nullptr) {
            id3v2.push_back(field);
        } else if (const auto* entry = Find(kApeFields, field)) {
            ape.push_back(entry);
        } else {
            id3v1 = id3v1 || Id3v1Fields::IsField(field);
        }
    }
    ReadOnceStream stream(path);
    if (!OpenMpeg(stream)) {
        return false;
    }
    if (!id3v2.empty() && !ReadSomeId3v2TagFields(stream, id3v2, m_values, m_unreadable)) {
        // A false result left the values untouched, so a full read can take over, which refreshes
        // the other tags as well.
        return Read(path);
    }
    if (!ape.empty()) {
        const auto block = ApeTagBlock::ReadFrom(stream);
        for (const KeyedField* entry : ape) {
            // Clears the slots from 1 up to the first missing one before the new values go in. If
            // a field shrank from three values to one, slots 2 and 3 would otherwise linger. This
            // relies on slots being numbered without gaps.
            for (std::size_t position = 1; m_values.erase(ValueSlotName(entry->name, position)) > 0;) {
                ++position;
            }
            if (block) {
                if (auto values = block->Values(entry->key)) {
                    PutValues(m_values, entry->name, *values);
                }
            }
        }
    }
    if (id3v1) {
        // Read into a map of its own, so that only the saved fields are carried over and the rest
        // of m_values stays as it is.
        FieldValues read;
        m_id3v1.Read(stream, read);
        for (const std::string& field : FieldsOf(saved)) {
            if (Id3v1Fields::IsField(field)) {
                // Erased first because insert does not replace an existing entry; a field no
                // longer in the file then stays absent.
                m_values.erase(field);
                if (const auto it = read.find(field); it != read.end()) {
                    m_values.insert(*it);
                }
            }
        }
    }
    return true;
}

std::optional<std::string> Mp3Format::Accept(const std::string& field, const std::string& value) {
    if (Unreadable(field)) {
        return std::nullopt;
    }
    if (Id3v1Fields::IsField(field)) {
        // ID3v1 fields follow their own rule and come back as that rule returns them; the other
        // fields return the value unchanged.
        return m_id3v1.Accept(field, value);
    }
    const auto slot = ParseValueSlot(field);
    if (slot && (Id3v2FrameOf(slot->field) != nullptr || Find(kApeFields, slot->field) != nullptr) &&
        SlotTakes(m_values, *slot, value)) {
        return value;
    }
    return std::nullopt;
}

bool Mp3Format::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (!OpenMpeg(stream) || stream.readOnly()) {
        return false;
    }
    // Each field set is written with all its values, as they stand after the sets.
    std::vector<std::pair<std::string, std::vector<std::string>>> frames;
    // Both lists are filled before anything is written. The one for ID3v2 keeps values apart for
    // TagLib, whereas Id3v2Editor gets them joined by NUL.
    std::vector<std::pair<std::string, std::vector<std::string>>> apeItems;
    for (const std::string& name : FieldsOf(pending)) {
        if (const char* frameId = Id3v2FrameOf(name)) {
            frames.emplace_back(frameId, ValuesOf(m_values, name));
        } else if (const auto* ape = Find(kApeFields, name)) {
            apeItems.emplace_back(ape->key, ValuesOf(m_values, name));
        }
    }
    if (!frames.empty()) {
        // Only Unsupported leads on to TagLib; Failed ends the write at once.
        const Id3v2Editor::Result result = Id3v2Editor::Apply(stream, Id3v2FramesToWrite(m_values, pending));
        if (result == Id3v2Editor::Result::Failed ||
            (result == Id3v2Editor::Result::Unsupported && !SaveWithTagLib(stream, frames))) {
            return false;
        }
    }
    if (!apeItems.empty()) {
        // Read after the ID3v2 step, so the block is taken from the stream as that step left it.
        std::optional<ApeTagBlock> ape = ApeTagBlock::ReadFrom(stream);
        if (!ape) {
            return false;
        }
        for (const auto& [key, values] : apeItems) {
            // Returns before WriteTo, so one refused key keeps the stored APE block as it was,
            // even if other keys were already set in memory.
            if (!ape->TakesText(key)) {
                return false;
            }
            ape->SetValues(key, values);
        }
        if (!ape->WriteTo(stream)) {
            return false;
        }
    }
    return Id3v1Fields::Write(stream, pending);
}

} // namespace sorakin::tags
