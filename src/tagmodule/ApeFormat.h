// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Monkey's Audio, WavPack, Musepack and TrueAudio (kind 8): the APEv2 tag at the
// end of the file, edited item by item where it stands. The audio and an ID3v1
// tag behind the APE tag keep their bytes.

#include <optional>
#include <string>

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
};

} // namespace sorakin::tags
