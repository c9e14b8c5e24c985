// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Edits the item list (moov/udta/meta/ilst) of an MP4 file item by item: items
// nobody set keep their bytes and order (TagLib drops freeform items it cannot
// render, such as one whose name holds a colon). A change in size is taken from
// a free atom behind the list where there is room, else the boxes around it
// grow and the chunk offsets that point behind it move with the audio.

#include <string>
#include <utility>
#include <vector>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class Mp4ItemEditor {
public:
    enum class Result { Written, Unsupported, Failed };

    // Sets each item's text values (atom name, UTF-8 values; no values removes
    // the item). Unsupported, before anything is written, when the file has no
    // item list or one laid out beyond this editor (64-bit box sizes).
    static Result Apply(TagLib::IOStream& stream,
                        const std::vector<std::pair<std::string, std::vector<std::string>>>& items);
};

} // namespace sorakin::tags
