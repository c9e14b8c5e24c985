// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Ogg streams with a Vorbis comment (kind 7): Vorbis, Opus, Speex and FLAC.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

enum class OggCodec { Vorbis, Opus, Speex, Flac };

class OggFormat : public TagFormat {
public:
    explicit OggFormat(OggCodec codec = OggCodec::Vorbis) : m_codec(codec) {}

    int Kind() const override { return 7; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;

private:
    OggCodec m_codec;
};

} // namespace sorakin::tags
