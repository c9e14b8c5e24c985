// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Bytes of a TagLib stream as a string, for the editors that read a tag's raw bytes.

#include <string>

#include <taglib/tiostream.h>

namespace sorakin::tags {

// Up to length bytes from offset; fewer where the stream ends.
std::string ReadAt(TagLib::IOStream& stream, long offset, unsigned long length);

} // namespace sorakin::tags
