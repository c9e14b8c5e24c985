/*
 * Chooses the TagFormat object for a path and hands its ownership to the caller. The name's
 * extension gives a family, and only MPEG names lead to a look inside the file, to tell a RIFF
 * form from a plain stream. No path through the code returns null: a name without a known
 * extension gets a PlainFormat.
 */
#include "mp3infp/FormatFactory.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <taglib/tfilestream.h>

#include "mp3infp/ApeFormat.h"
#include "mp3infp/AsfFormat.h"
#include "mp3infp/Mp3Format.h"
#include "mp3infp/Mp4Format.h"
#include "mp3infp/OggFormat.h"
#include "mp3infp/PlainFormat.h"
#include "mp3infp/RiffFormat.h"
#include "mp3infp/RiffInfoList.h"

namespace sorakin::tags {
namespace {

enum class Family { None, Mpeg, Wave, Asf, Vorbis, Monkey, Mp4 };

// The suffix must be in lower case and without its dot, as FamilyOf compares it with a lowered
// one.
struct Extension {
    const char* suffix;
    Family family;
};
constexpr std::array kExtensions{
    Extension{"mp3", Family::Mpeg},   Extension{"mp2", Family::Mpeg},   Extension{"mp1", Family::Mpeg},
    Extension{"rmp", Family::Mpeg},   Extension{"wav", Family::Wave},   Extension{"wma", Family::Asf},
    Extension{"asf", Family::Asf},    Extension{"ogg", Family::Vorbis}, Extension{"oga", Family::Vorbis},
    Extension{"ape", Family::Monkey}, Extension{"mp4", Family::Mp4},    Extension{"m4a", Family::Mp4},
    Extension{"m4b", Family::Mp4},
};

Family FamilyOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "/a.mp3/song" has no extension. "song."
    // gives an empty suffix, which matches no entry.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return Family::None;
    }
    std::string suffix = path.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& extension : kExtensions) {
        if (suffix == extension.suffix) {
            return extension.family;
        }
    }
    return Family::None;
}

bool IsRiffMpeg(const std::string& path) {
    TagLib::FileStream stream(path.c_str(), true);
    // A file that cannot be opened counts as not RIFF, so an MPEG name then gets an Mp3Format,
    // whose own Read reports the failure.
    return stream.isOpen() && RiffInfoList::IsForm(stream, "RMP3");
}

} // namespace

std::unique_ptr<TagFormat> CreateFormatFor(const std::string& path) {
    switch (FamilyOf(path)) {
    case Family::Mpeg:
        if (IsRiffMpeg(path)) {
            return std::make_unique<RiffFormat>(1, "RMP3", "_rmp");
        }
        return std::make_unique<Mp3Format>();
    case Family::Wave:
        return std::make_unique<RiffFormat>(2, "WAVE", "");
    case Family::Asf:
        return std::make_unique<AsfFormat>();
    case Family::Vorbis:
        return std::make_unique<OggFormat>();
    case Family::Monkey:
        return std::make_unique<ApeFormat>();
    case Family::Mp4:
        return std::make_unique<Mp4Format>();
    case Family::None:
        break;
    }
    return std::make_unique<PlainFormat>();
}

} // namespace sorakin::tags
