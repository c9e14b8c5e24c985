// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Our "_v1" fields in the ID3v1 tag at the end of an MP3 or TrueAudio file:
// legacy text (CP932, or UTF-8 where the tag already holds it), cut to the
// tag's widths.

#include <optional>
#include <string>

#include "tagmodule/Id3v1Block.h"
#include "tagmodule/TagFormat.h"

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class Id3v1Fields {
public:
    static bool IsField(const std::string& name);

    // Reads the tag at the end of the stream, when there is one, into values.
    void Read(TagLib::IOStream& stream, FieldValues& values);
    // The text a "_v1" field reads as once it holds value, nullopt when it cannot hold it.
    std::optional<std::string> Accept(const std::string& field, const std::string& value) const;
    // Writes the pending "_v1" fields into the tag at the end of the stream
    // (adding one when there is none); other fields are left out.
    static bool Write(TagLib::IOStream& stream, const FieldValues& pending);

private:
    std::optional<Id3v1Block> m_block;
    bool m_prefersUtf8 = false;
};

} // namespace sorakin::tags
