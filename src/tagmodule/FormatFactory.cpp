// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/FormatFactory.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "tagmodule/AiffFormat.h"
#include "tagmodule/ApeFormat.h"
#include "tagmodule/AsfFormat.h"
#include "tagmodule/FlacFormat.h"
#include "tagmodule/Mp3Format.h"
#include "tagmodule/Mp4Format.h"
#include "tagmodule/OggFormat.h"
#include "tagmodule/OggStreamKind.h"
#include "tagmodule/PlainFormat.h"
#include "tagmodule/ReadOnceStream.h"
#include "tagmodule/RiffFormat.h"
#include "tagmodule/RiffInfoList.h"
#include "tagmodule/VqfFormat.h"

namespace sorakin::tags {
namespace {

// Chooses the TagFormat object for a file. FamilyOf maps the lower-cased suffix to a family
// through a table, and CreateFormatFor maps the family to a format. Where a suffix can hide
// another container, the first bytes of the open stream are checked before that choice. A path
// always yields an object, with PlainFormat as the fallback, so callers get no null pointer.
enum class Family { None, Mpeg, Wave, Avi, Asf, Ogg, Flac, Monkey, WavPack, Musepack, TrueAudio, Aiff, Mp4, Vqf };

struct Extension {
    const char* suffix;
    Family family;
};
// Suffixes must be in lower case and without the dot, because FamilyOf compares them with a
// lowered suffix. A new entry needs a family that CreateFormatFor handles.
constexpr std::array kExtensions{
    Extension{"mp3", Family::Mpeg},     Extension{"mp2", Family::Mpeg},      Extension{"mp1", Family::Mpeg},
    Extension{"rmp", Family::Mpeg},     Extension{"wav", Family::Wave},      Extension{"avi", Family::Avi},
    Extension{"wma", Family::Asf},      Extension{"asf", Family::Asf},       Extension{"ogg", Family::Ogg},
    Extension{"oga", Family::Ogg},      Extension{"opus", Family::Ogg},      Extension{"spx", Family::Ogg},
    Extension{"flac", Family::Flac},    Extension{"ape", Family::Monkey},    Extension{"wv", Family::WavPack},
    Extension{"mpc", Family::Musepack}, Extension{"tta", Family::TrueAudio}, Extension{"aif", Family::Aiff},
    Extension{"aiff", Family::Aiff},    Extension{"aifc", Family::Aiff},     Extension{"mp4", Family::Mp4},
    Extension{"m4a", Family::Mp4},      Extension{"m4b", Family::Mp4},       Extension{"vqf", Family::Vqf},
};

Family FamilyOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/a.b/song" has its dot at 2 and its
    // slash at 4, so it has no suffix.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return Family::None;
    }
    std::string suffix = path.substr(dot + 1);
    // Taking the character as unsigned char matters for bytes above 0x7F, since std::tolower is
    // undefined for other negative values than EOF.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& extension : kExtensions) {
        if (suffix == extension.suffix) {
            return extension.family;
        }
    }
    return Family::None;
}

// The file's first bytes; enough for every header we look at.
std::string HeadOf(ReadOnceStream& stream, unsigned long length = 512) {
    // A stream that didn't open gives an empty head, which matches no prefix, so the suffix alone
    // decides for WAV, AVI and FLAC names.
    if (!stream.isOpen()) {
        return std::string();
    }
    // The position is set each time, since an earlier check may have moved it.
    stream.seek(0);
    const TagLib::ByteVector head = stream.readBlock(length);
    return std::string(head.data(), head.size());
}

bool StartsWith(const std::string& bytes, const char* prefix) {
    // compare clamps the range to the bytes there are, so a head shorter than the prefix is simply
    // unequal.
    return bytes.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// RIFF's 64-bit forms, which hold no INFO list we could rewrite.
bool IsWideRiff(const std::string& head) {
    return StartsWith(head, "RF64") || StartsWith(head, "BW64");
}

bool IsRiffMpeg(ReadOnceStream& stream) {
    // The open check comes first, so IsForm isn't called on a stream that failed to open.
    return stream.isOpen() && RiffInfoList::IsForm(stream, "RMP3");
}

std::unique_ptr<TagFormat> OggFormatFor(ReadOnceStream& stream) {
    // Enough for the first page of each stream of a multiplexed file.
    constexpr unsigned long kOggHead = 16 * 1024;
    // Reads more than the default 512 bytes, because the kind depends on first pages that can lie
    // further in.
    const OggKind kind = OggKindOf(HeadOf(stream, kOggHead));
    if (kind.content == OggContent::Unsupported) {
        // Both results are plain, but this one also reports that the file has an audio comment
        // which is left alone.
        if (kind.audioLeftAlone) {
            return std::make_unique<PlainFormat>(LeftAloneTag{"Vorbis comment", LeftAloneTag::Reason::Layout});
        }
        return std::make_unique<PlainFormat>();
    }
    if (kind.content == OggContent::Multiplexed) {
        // TagLib reads the packets of every stream as one: an audio stream's comment
        // beside a video stream can be neither read nor written through it.
        return std::make_unique<PlainFormat>(LeftAloneTag{"Vorbis comment", LeftAloneTag::Reason::Multiplexed});
    }
    return std::make_unique<OggFormat>(kind.codec);
}

} // namespace

std::unique_ptr<TagFormat> CreateFormatFor(const std::string& path, ReadOnceStream& stream) {
    switch (FamilyOf(path)) {
    case Family::Mpeg:
        // An MPEG suffix may also cover a RIFF file of form RMP3, which needs the RIFF format with
        // its own "_rmp" argument; other content goes to Mp3Format.
        if (IsRiffMpeg(stream)) {
            return std::make_unique<RiffFormat>(1, "RMP3", "_rmp");
        }
        return std::make_unique<Mp3Format>();
    case Family::Wave:
        // The 64-bit forms must be turned away before RiffFormat is created, since the suffix is
        // the same for both.
        if (IsWideRiff(HeadOf(stream))) {
            return std::make_unique<PlainFormat>();
        }
        return std::make_unique<RiffFormat>(2, "WAVE", "");
    case Family::Avi:
        if (IsWideRiff(HeadOf(stream))) {
            return std::make_unique<PlainFormat>();
        }
        return std::make_unique<RiffFormat>(3, "AVI ", "");
    case Family::Asf:
        return std::make_unique<AsfFormat>();
    case Family::Ogg:
        return OggFormatFor(stream);
    case Family::Flac:
        // FLAC in Ogg is often named .flac too.
        if (StartsWith(HeadOf(stream), "OggS")) {
            return OggFormatFor(stream);
        }
        return std::make_unique<FlacFormat>();
    case Family::Monkey:
        return std::make_unique<ApeFormat>(ApeCodec::MonkeysAudio);
    case Family::WavPack:
        return std::make_unique<ApeFormat>(ApeCodec::WavPack);
    case Family::Musepack:
        return std::make_unique<ApeFormat>(ApeCodec::Musepack);
    case Family::TrueAudio:
        return std::make_unique<ApeFormat>(ApeCodec::TrueAudio);
    case Family::Aiff:
        return std::make_unique<AiffFormat>();
    case Family::Mp4:
        return std::make_unique<Mp4Format>();
    case Family::Vqf:
        return std::make_unique<VqfFormat>();
    // Leaves the switch for the plain fallback below. As there is no default case, a compiler can
    // warn when a new family isn't handled.
    case Family::None:
        break;
    }
    return std::make_unique<PlainFormat>();
}

} // namespace sorakin::tags
