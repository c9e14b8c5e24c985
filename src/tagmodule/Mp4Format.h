// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MP4 / M4A (kind 9): iTunes-style text atoms in moov/udta/meta/ilst.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class Mp4Format : public TagFormat {
public:
    int Kind() const override { return 9; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;
};

} // namespace sorakin::tags
