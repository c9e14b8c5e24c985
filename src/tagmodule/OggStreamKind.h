// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What an Ogg file carries, told by the first packet of its first page, and
// by the first pages of the other streams where it holds more than one.

#include <optional>
#include <string>

#include "tagmodule/OggFormat.h"

namespace sorakin::tags {

enum class OggContent {
    NotOgg,      // no whole first page: a broken file, or none of Ogg's
    Supported,   // a codec with a Vorbis comment we read
    Unsupported, // another codec (Theora, ...), or FLAC in Ogg without its stream header
    Multiplexed  // several streams, one of them audio with a Vorbis comment (codec: the first such)
};

struct OggKind {
    OggContent content = OggContent::NotOgg;
    OggCodec codec = OggCodec::Vorbis;
    // Unsupported FLAC in Ogg (no stream header, or the old mapping that starts
    // with "fLaC"): audio whose Vorbis comment we leave alone.
    bool audioLeftAlone = false;
};

// head: the file's first bytes (a few kilobytes hold every stream's first page).
OggKind OggKindOf(const std::string& head);

} // namespace sorakin::tags
