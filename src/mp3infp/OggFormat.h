#pragma once
// Ogg Vorbis (kind 7): the Vorbis comment; names without case, values UTF-8.

#include <optional>
#include <string>

#include "mp3infp/TagFormat.h"

namespace sorakin::tags {

class OggFormat : public TagFormat {
public:
    int Kind() const override { return 7; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(const std::string& path, const FieldValues& pending) override;
};

} // namespace sorakin::tags
