#pragma once
// Monkey's Audio (kind 8): the APEv2 tag. An ID3v1 tag behind it is left as it is.

#include <optional>
#include <string>

#include "mp3infp/TagFormat.h"

namespace sorakin::tags {

class ApeFormat : public TagFormat {
public:
    int Kind() const override { return 8; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(const std::string& path, const FieldValues& pending) override;
};

} // namespace sorakin::tags
