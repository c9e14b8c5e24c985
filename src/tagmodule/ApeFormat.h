// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Monkey's Audio, WavPack, Musepack and TrueAudio (kind 8): the APEv2 tag at the
// end of the file, edited item by item where it stands. The audio and an ID3v1
// tag behind the APE tag keep their bytes. TrueAudio files are often tagged with
// ID3v2 (at the start) and ID3v1 (at the end) instead: those show the MP3
// list's "_v2" and "_v1" fields, edited as an MP3's are.

#include <optional>
#include <string>

#include "tagmodule/Id3v1Fields.h"
#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

enum class ApeCodec { MonkeysAudio, WavPack, Musepack, TrueAudio };

class ApeFormat : public TagFormat {
public:
    explicit ApeFormat(ApeCodec codec) : m_codec(codec) {}

    int Kind() const override { return 8; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;

private:
    ApeCodec m_codec;
    bool m_hasId3v2 = false; // an ID3v2 tag we edit
    Id3v1Fields m_id3v1;
};

} // namespace sorakin::tags
