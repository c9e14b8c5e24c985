#pragma once
// Picks the format of a file by its name's extension (as the Windows library
// did) and, where one extension covers two layouts, by its first bytes.

#include <memory>
#include <string>

#include "mp3infp/TagFormat.h"

namespace sorakin::tags {

// The format for this file; a PlainFormat (kind 0) for a name of no music kind.
std::unique_ptr<TagFormat> CreateFormatFor(const std::string& path);

} // namespace sorakin::tags
