// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The content description object of an ASF header: five strings (title,
// author, copyright, description, rating), each with its byte length. TagLib
// writes the object on every save, an empty string as a lone terminator, so
// that readers find an empty Copyright or Rating the file never had; this puts
// back the lengths of nothing the file had.

#include <array>
#include <optional>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class AsfContentDescription {
public:
    using Lengths = std::array<unsigned, 5>;

    // The byte lengths of the five strings; nullopt when the header has no such object.
    static std::optional<Lengths> Read(TagLib::IOStream& stream);
    // After a save: each string that is now a lone terminator and had no bytes
    // before (or no object at all) gets none again, and an object the file did
    // not have is taken out again when it holds nothing. Fixes the object's
    // and the header's size and the header's object count; false when the
    // header does not hold together.
    static bool DropAddedEmptyStrings(TagLib::IOStream& stream, const std::optional<Lengths>& before);
};

} // namespace sorakin::tags
