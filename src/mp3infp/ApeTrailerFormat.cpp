/*
 * Reads and writes the APEv2 tag at the end of WavPack, Musepack and TrueAudio files. Open checks
 * the container, FindTag works out where the tag lies from the raw bytes, and ReadTag has TagLib
 * parse it there. Write changes the parsed tag in memory and then replaces just that byte range,
 * so the position from FindTag must stay valid until the single insert or remove at the end.
 */
#include "mp3infp/ApeTrailerFormat.h"

#include <array>
#include <memory>

#include <taglib/apefooter.h>
#include <taglib/apetag.h>
#include <taglib/mpcfile.h>
#include <taglib/tfilestream.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavpackfile.h>

#include "mp3infp/ApeFields.h"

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

constexpr long kId3v1Size = 128;

// Returns fewer bytes than asked for near the end of the file and none for a negative offset, so
// callers can probe files too short for a tag and need only look at the result.
std::string ReadAt(TagLib::IOStream& stream, long offset, unsigned long length) {
    if (offset < 0) {
        return std::string();
    }
    stream.seek(offset);
    const TagLib::ByteVector block = stream.readBlock(length);
    return std::string(block.data(), block.size());
}

// Where the APE tag is, or would go: its footer's offset, and the tag's first byte and length.
struct TagPlace {
    long footer = -1; // -1: the file has no APE tag
    long start = 0;
    long length = 0;
};

// In a file of 10000 bytes with an ID3v1 tag, end drops to 9872 and the footer is sought at 9840.
// If it gives a complete size of 232, the tag starts at 9640. The result is nullopt only when a
// footer is there but its size cannot be right.
std::optional<TagPlace> FindTag(TagLib::IOStream& stream) {
    long end = stream.length();
    if (end >= kId3v1Size && ReadAt(stream, end - kId3v1Size, 3) == "TAG") {
        end -= kId3v1Size;
    }
    const std::string footerBytes = ReadAt(stream, end - 32, 32);
    if (footerBytes.size() != 32 || footerBytes.compare(0, 8, "APETAGEX") != 0) {
        // With no tag, the place is an empty range at end, so a new tag goes in before an ID3v1
        // tag, or at the end of the file without one.
        return TagPlace{-1, end, 0};
    }
    const TagLib::APE::Footer footer(TagLib::ByteVector(footerBytes.data(), 32));
    const long length = static_cast<long>(footer.completeTagSize());
    // The size counts the 32-byte footer itself, so less is impossible, and more than end would
    // put the start before the file's first byte.
    if (length < 32 || length > end) {
        return std::nullopt;
    }
    return TagPlace{end - 32, end - length, length};
}

// The container, its stream header read: TagLib takes some broken files for these kinds.
std::unique_ptr<TagLib::File> Open(TagLib::FileStream& stream, ApeTrailerCodec codec) {
    if (!stream.isOpen()) {
        return nullptr;
    }
    std::unique_ptr<TagLib::File> file;
    switch (codec) {
    case ApeTrailerCodec::WavPack:
        if (TagLib::WavPack::File::isSupported(&stream)) {
            file = std::make_unique<TagLib::WavPack::File>(&stream, true);
        }
        break;
    case ApeTrailerCodec::Musepack:
        if (TagLib::MPC::File::isSupported(&stream)) {
            file = std::make_unique<TagLib::MPC::File>(&stream, true);
        }
        break;
    case ApeTrailerCodec::TrueAudio:
        if (TagLib::TrueAudio::File::isSupported(&stream)) {
            file = std::make_unique<TagLib::TrueAudio::File>(&stream, true);
        }
        break;
    }
    // This also catches a stream that isSupported refused, since file is then still null.
    if (!file || !file->isValid() || file->audioProperties() == nullptr || file->audioProperties()->sampleRate() <= 0) {
        return nullptr;
    }
    return file;
}

std::unique_ptr<TagLib::APE::Tag> ReadTag(TagLib::File& file, const TagPlace& place) {
    // Without a footer, an empty tag not bound to the file lets Read and Write go on as if one had
    // been found.
    if (place.footer < 0) {
        return std::make_unique<TagLib::APE::Tag>();
    }
    return std::make_unique<TagLib::APE::Tag>(&file, place.footer);
}

} // namespace

bool ApeTrailerFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    const auto file = Open(stream, m_codec);
    if (!file) {
        return false;
    }
    const auto place = FindTag(stream);
    if (!place) {
        return false;
    }
    const auto tag = ReadTag(*file, *place);
    for (const auto& entry : kFields) {
        if (auto text = ReadApeField(*tag, entry.key)) {
            m_values[entry.name] = *text;
        }
    }
    return true;
}

std::optional<std::string> ApeTrailerFormat::Accept(const std::string& field, const std::string& value) {
    if (Find(field) == nullptr) {
        return std::nullopt;
    }
    return value;
}

bool ApeTrailerFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    // TagLib falls back to read-only when it cannot open a file for writing, so this has to be
    // asked before any change.
    if (stream.readOnly()) {
        return false;
    }
    const auto file = Open(stream, m_codec);
    const auto place = file ? FindTag(stream) : std::nullopt;
    if (!place) {
        return false;
    }
    const auto tag = ReadTag(*file, *place);
    for (const auto& [name, value] : pending) {
        const KeyedField* field = Find(name);
        // The file is untouched until the loop ends, so a refused field leaves it as it was, even
        // when earlier fields were already set in the tag.
        if (field == nullptr || !ApeFieldTakesText(tag.get(), field->key)) {
            return false;
        }
        WriteApeField(*tag, field->key, value);
    }
    // An empty tag is not rendered: removing the last item takes the whole tag out of the file
    // instead of leaving an empty one.
    const TagLib::ByteVector rendered = tag->itemListMap().isEmpty() ? TagLib::ByteVector() : tag->render();
    if (rendered.isEmpty()) {
        if (place->length > 0) {
            stream.removeBlock(static_cast<unsigned long>(place->start), static_cast<unsigned long>(place->length));
        }
        return true;
    }
    // insert replaces length bytes from start. A length of 0 only adds the tag, and any other
    // swaps the old tag for the new one, moving an ID3v1 tag behind it as needed.
    stream.insert(rendered, static_cast<unsigned long>(place->start), static_cast<unsigned long>(place->length));
    return true;
}

} // namespace sorakin::tags
