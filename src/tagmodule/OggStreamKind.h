// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What an Ogg file carries, told by the first packet of its first page.

#include <optional>
#include <string>

#include "tagmodule/OggFormat.h"

namespace sorakin::tags {

enum class OggContent {
    NotOgg,     // no whole first page: a broken file, or none of Ogg's
    Supported,  // a codec with a Vorbis comment we read
    Unsupported // another codec (Theora, ...), or FLAC in Ogg without its stream header
};

struct OggKind {
    OggContent content = OggContent::NotOgg;
    OggCodec codec = OggCodec::Vorbis;
};

// head: the file's first bytes (a few hundred are enough).
OggKind OggKindOf(const std::string& head);

} // namespace sorakin::tags
