// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/OggFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <memory>
#include <set>

#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include "tagmodule/VorbisFields.h"

namespace sorakin::tags {
namespace {

using TagLib::String;

// TagLib keeps the comment's names upper-cased and sorted, each with its values in order.
VorbisEntries EntriesOf(const TagLib::Ogg::XiphComment& comment) {
    VorbisEntries entries;
    // A name with three values becomes three entries with the same key, in the order of the
    // values.
    for (const auto& [key, values] : comment.fieldListMap()) {
        for (const auto& value : values) {
            entries.push_back({key.to8Bit(true), value.to8Bit(true), true});
        }
    }
    return entries;
}

// Collects the keys of both lists, so that a key found only in before is deleted as well. All
// removals come before the first addition, because the additions append. If ARTIST goes from A, B
// to A, C, the field is emptied and then receives A and C in that order.
void PutEntries(TagLib::Ogg::XiphComment& comment, const VorbisEntries& before, const VorbisEntries& after) {
    std::set<std::string> keys;
    for (const auto* list : {&before, &after}) {
        for (const auto& entry : *list) {
            keys.insert(entry.key);
        }
    }
    for (const auto& key : keys) {
        comment.removeFields(String(key, String::UTF8));
    }
    for (const auto& entry : after) {
        if (keys.count(entry.key) != 0) {
            // With false the value is appended; true would replace the ones added before it and
            // leave only the last value of a key.
            comment.addField(String(entry.key, String::UTF8), String(entry.value, String::UTF8), false);
        }
    }
}

bool IsCodec(TagLib::IOStream& stream, OggCodec codec) {
    switch (codec) {
    case OggCodec::Vorbis:
        return TagLib::Ogg::Vorbis::File::isSupported(&stream);
    case OggCodec::Opus:
        return TagLib::Ogg::Opus::File::isSupported(&stream);
    case OggCodec::Speex:
        return TagLib::Ogg::Speex::File::isSupported(&stream);
    case OggCodec::Flac:
        return TagLib::Ogg::FLAC::File::isSupported(&stream);
    }
    return false;
}

// Returns nullptr unless the stream holds the expected codec and has a tag. The file borrows the
// stream, so the caller must keep the stream alive longer than the result.
std::unique_ptr<TagLib::Ogg::File> Open(TagLib::IOStream& stream, OggCodec codec) {
    if (!stream.isOpen() || !IsCodec(stream, codec)) {
        return nullptr;
    }
    std::unique_ptr<TagLib::Ogg::File> file;
    switch (codec) {
    case OggCodec::Vorbis:
        file = std::make_unique<TagLib::Ogg::Vorbis::File>(&stream, false);
        break;
    case OggCodec::Opus:
        file = std::make_unique<TagLib::Ogg::Opus::File>(&stream, false);
        break;
    case OggCodec::Speex:
        file = std::make_unique<TagLib::Ogg::Speex::File>(&stream, false);
        break;
    case OggCodec::Flac:
        file = std::make_unique<TagLib::Ogg::FLAC::File>(&stream, false);
        break;
    }
    // file is set here, because IsCodec returns false for a value outside the four cases.
    if (!file->isValid() || file->tag() == nullptr) {
        return nullptr;
    }
    return file;
}

// Relies on the four file types from Open having a XiphComment as their tag, and on Open having
// refused a null tag. The comment belongs to file and ends with it.
TagLib::Ogg::XiphComment& CommentOf(TagLib::Ogg::File& file) {
    return *dynamic_cast<TagLib::Ogg::XiphComment*>(file.tag());
}

} // namespace

bool OggFormat::Read(const std::string& path) {
    // Emptied first, so that a file that cannot be opened leaves no old values.
    m_values.clear();
    ReadOnceStream stream(path);
    const auto file = Open(stream, m_codec);
    if (!file) {
        return false;
    }
    m_values = ReadVorbisFields(EntriesOf(CommentOf(*file)));
    return true;
}

std::optional<std::string> OggFormat::Accept(const std::string& field, const std::string& value) {
    if (!CanSetVorbisField(m_values, field, value)) {
        return std::nullopt;
    }
    return value;
}

bool OggFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    if (stream.readOnly()) {
        return false;
    }
    const auto file = Open(stream, m_codec);
    if (!file) {
        return false;
    }
    TagLib::Ogg::XiphComment& comment = CommentOf(*file);
    const VorbisEntries before = EntriesOf(comment);
    // The change is made on a copy: before is still needed to find keys that disappear, and if
    // ApplyVorbisFields fails, the comment has not been touched.
    VorbisEntries after = before;
    if (!ApplyVorbisFields(after, pending)) {
        return false;
    }
    PutEntries(comment, before, after);
    return file->save();
}

} // namespace sorakin::tags
