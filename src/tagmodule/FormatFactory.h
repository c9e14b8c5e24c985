// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Picks the format of a file by its name's extension (as the Windows library
// did) and, where one extension covers several layouts, by its first bytes: an
// Ogg file by the codec of its first packet, RIFF apart from its 64-bit forms.

#include <memory>
#include <string>

#include "tagmodule/ReadOnceStream.h"
#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

// The format for this file; a PlainFormat (kind 0) for a name of no music kind
// and for content of a kind we do not read (an Ogg Theora stream, an RF64 file),
// which is then renamed like any other file. The first bytes are read from
// stream, the file opened.
std::unique_ptr<TagFormat> CreateFormatFor(const std::string& path, ReadOnceStream& stream);

} // namespace sorakin::tags
