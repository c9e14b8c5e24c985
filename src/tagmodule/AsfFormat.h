// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Windows Media (kind 5): the content description (title, author, description,
// copyright) and the WM/ attributes of an ASF file.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class AsfFormat : public TagFormat {
public:
    int Kind() const override { return 5; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;
};

} // namespace sorakin::tags
