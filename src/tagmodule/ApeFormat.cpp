// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/ApeFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <array>
#include <memory>
#include <vector>

#include <taglib/apefile.h>
#include <taglib/mpcfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavpackfile.h>

#include "tagmodule/ApeTagBlock.h"
#include "tagmodule/Id3v2Editor.h"
#include "tagmodule/Id3v2FieldTable.h"
#include "tagmodule/KeyedFields.h"
#include "tagmodule/SortValues.h"
#include "tagmodule/StreamBytes.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

// Maps the field names of four audio formats to APEv2 items, and for TrueAudio also to ID3v2 and
// ID3v1 tags. Open checks that the stream really is of the codec given at construction. Read then
// gathers the values and notes in m_hasId3v2 whether an ID3v2 tag can be edited, which Accept
// relies on. Write takes the tags in turn: ID3v2, then APE, then ID3v1, each with its own share of
// the pending fields.
constexpr std::array kFields{
    KeyedField{"INAM", "Title"},   KeyedField{"IART", "Artist"}, KeyedField{"IPRD", "Album"},
    KeyedField{"ICMT", "Comment"}, KeyedField{"ICRD", "Year"},   KeyedField{"IGNR", "Genre"},
    KeyedField{"TRACK", "Track"},
};
// The keys of the fields' sort values, read only.
constexpr std::array kSortFields{
    KeyedField{"INAM", "TITLESORT"},
    KeyedField{"IART", "ARTISTSORT"},
    KeyedField{"IPRD", "ALBUMSORT"},
};

const KeyedField* Find(const std::string& name) {
    return FindKeyedField(kFields, name);
}

// The support test comes first, so no file object is built for a foreign stream. The result keeps
// using the stream without owning it, so the stream must outlive it.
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
    // A sample rate of 0 or less gives null, and both Read and Write then refuse the file.
    if (!file || !file->isValid() || file->audioProperties() == nullptr || file->audioProperties()->sampleRate() <= 0) {
        return nullptr;
    }
    return file;
}

} // namespace

bool ApeFormat::Read(const std::string& path) {
    // Reset before the file is opened, so that a failed read does not show the values or notes of
    // the file before.
    m_values.clear();
    m_leftAlone.clear();
    m_unreadable.clear();
    m_hasId3v2 = false;
    ReadOnceStream stream(path);
    const auto file = Open(stream, m_codec);
    if (!file) {
        return false;
    }
    if (m_codec == ApeCodec::TrueAudio) {
        // Open made this very type for the TrueAudio codec, so the cast to a reference cannot
        // throw.
        auto& trueAudio = dynamic_cast<TagLib::TrueAudio::File&>(*file);
        // Without "ID3" at the start m_hasId3v2 stays false, and Accept turns down ID3v2 fields:
        // no new tag of that kind is started.
        if (ReadAt(stream, 0, 3) == "ID3") {
            m_hasId3v2 = Id3v2Editor::CanEdit(stream) && trueAudio.hasID3v2Tag();
            if (m_hasId3v2) {
                ReadId3v2TagFields(*trueAudio.ID3v2Tag(), stream, m_values, m_unreadable);
            } else {
                // The tag is there but cannot be edited, so it is reported as left alone and its
                // fields stay out of the values.
                m_leftAlone.push_back({"ID3v2", LeftAloneTag::Reason::Layout});
            }
        }
        m_id3v1.Read(stream, m_values);
    }
    // A malformed APE tag gives no block, yet the file still reads successfully, just without
    // these fields. A file with no APE tag gives an empty block, and its lookups find nothing.
    if (const auto tag = ApeTagBlock::ReadFrom(stream)) {
        for (const auto& entry : kFields) {
            if (auto values = tag->Values(entry.key)) {
                PutValues(m_values, entry.name, *values);
            }
        }
        for (const auto& entry : kSortFields) {
            if (auto values = tag->Values(entry.key)) {
                PutValues(m_values, SortName(entry.name), *values);
            }
        }
    }
    return true;
}

std::optional<std::string> ApeFormat::Accept(const std::string& field, const std::string& value) {
    // For the other codecs an ID3v1 name gets no special treatment and must pass the tests below.
    if (m_codec == ApeCodec::TrueAudio && Id3v1Fields::IsField(field)) {
        return m_id3v1.Accept(field, value);
    }
    const auto slot = ParseValueSlot(field);
    if (slot && Id3v2FrameOf(slot->field) != nullptr) {
        if (!m_hasId3v2 || Unreadable(field) || !SlotTakes(m_values, *slot, value)) {
            return std::nullopt;
        }
        return value;
    }
    if (!slot || Find(slot->field) == nullptr || !SlotTakes(m_values, *slot, value)) {
        return std::nullopt;
    }
    return value;
}

bool ApeFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (stream.readOnly() || !Open(stream, m_codec)) {
        return false;
    }
    // ID3v2 goes first because it stands at the start: a change of its size moves all that
    // follows. The APE tag is located after this step, so its offsets are right.
    const auto frames = Id3v2FramesToWrite(m_values, pending);
    if (!frames.empty() && Id3v2Editor::Apply(stream, frames) != Id3v2Editor::Result::Written) {
        return false;
    }
    // The tag is edited item by item: the others keep their bytes and order, and
    // an ID3v1 tag behind it is not touched.
    std::vector<std::string> items;
    // What belongs to neither ID3 tag is left for the APE tag. The list holds field names, not
    // single values, as an item is written with all its values at once.
    for (const std::string& name : FieldsOf(pending)) {
        if (Id3v2FrameOf(name) == nullptr && !Id3v1Fields::IsField(name)) {
            items.push_back(name);
        }
    }
    if (!items.empty()) {
        std::optional<ApeTagBlock> tag = ApeTagBlock::ReadFrom(stream);
        // A tag that could not be parsed is refused here, not replaced by a new one.
        if (!tag) {
            return false;
        }
        for (const std::string& name : items) {
            const KeyedField* field = Find(name);
            // An item under this key that holds something other than text is not overwritten; the
            // write stops before WriteTo.
            if (field == nullptr || !tag->TakesText(field->key)) {
                return false;
            }
            // The values come from m_values, not from pending, so m_values must already hold the
            // accepted changes when Write is called.
            tag->SetValues(field->key, ValuesOf(m_values, name));
        }
        if (!tag->WriteTo(stream)) {
            return false;
        }
    }
    return Id3v1Fields::Write(stream, pending);
}

} // namespace sorakin::tags
