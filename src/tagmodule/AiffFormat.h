// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// AIFF and AIFF-C (kind 1, the ID3v2 fields only): the ID3v2 tag in the "ID3 " chunk,
// edited as a WAV's is (Id3Chunk). A tag that editor leaves alone, or a file
// without one, is read and written through TagLib.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class AiffFormat : public TagFormat {
public:
    int Kind() const override { return 1; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;

private:
    bool m_inChunk = false; // the tag is edited in its chunk
};

} // namespace sorakin::tags
