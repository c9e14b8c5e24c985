// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Edits the ID3v2.3 / 2.4 tag at the start of a file frame by frame: frames
// nobody set keep their bytes and their order (TagLib would move TCON, TYER and
// others to the end of a 2.3 tag and drop the sort-order frames).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class Id3v2Editor {
public:
    enum class Result { Written, Unsupported, Failed };

    // Sets each frame's text (frame id, UTF-8 value, several values parted by
    // NUL; an empty value removes the frame), adding an ID3v2.3 tag when the file
    // has none. Unsupported when the tag is laid out in a way this editor leaves
    // to TagLib (2.2, an extended header, a compressed frame), before anything is
    // written.
    static Result Apply(TagLib::IOStream& stream, const std::vector<std::pair<std::string, std::string>>& values);

    // False when the stream starts with an ID3v2 tag laid out in a way Apply
    // leaves to TagLib (or one that breaks off); true for no tag at all.
    static bool CanEdit(TagLib::IOStream& stream);

    // Those of the frame ids whose frame (the one a field is read from) holds
    // UTF-16 text without a byte order mark, which cannot be read.
    static std::vector<std::string> UnreadableFrames(TagLib::IOStream& stream, const std::vector<std::string>& ids);

    // The frames of the tag at the start of the stream that TagLib's reading of
    // the whole tag would hold under each id, each whole (header and data), in
    // the tag's order; and, as UnreadableFrames tells them, those of the ids
    // whose field cannot be read. nullopt where only that whole reading can tell:
    // no tag, a layout Apply leaves to TagLib, a frame with format flags, a frame
    // whose size TagLib would read otherwise.
    struct TagFrames {
        std::string header; // the tag's header
        std::vector<std::pair<std::string, std::vector<std::string>>> frames;
        std::vector<std::string> unreadable;
    };
    static std::optional<TagFrames> FramesOf(TagLib::IOStream& stream, const std::vector<std::string>& ids);
};

} // namespace sorakin::tags
