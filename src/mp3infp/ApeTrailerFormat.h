#pragma once
// WavPack, Musepack and TrueAudio (kind 8): the APEv2 tag at the end of the
// file, before an ID3v1 tag if there is one. The tag is rewritten where it
// stands; the audio and an ID3v1 tag keep their bytes.

#include <optional>
#include <string>

#include "mp3infp/TagFormat.h"

namespace sorakin::tags {

enum class ApeTrailerCodec { WavPack, Musepack, TrueAudio };

class ApeTrailerFormat : public TagFormat {
public:
    explicit ApeTrailerFormat(ApeTrailerCodec codec) : m_codec(codec) {}

    int Kind() const override { return 8; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(const std::string& path, const FieldValues& pending) override;

private:
    ApeTrailerCodec m_codec;
};

} // namespace sorakin::tags
