// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A folder, or a file of no music kind we know: kind 0, no fields. A music file
// whose tag we leave alone shows that tag.

#include <utility>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class PlainFormat : public TagFormat {
public:
    PlainFormat() = default;
    explicit PlainFormat(LeftAloneTag tag) { m_leftAlone.push_back(std::move(tag)); }

    int Kind() const override { return 0; }
    bool Read(const std::string&) override { return true; }

protected:
    std::optional<std::string> Accept(const std::string&, const std::string&) override { return std::nullopt; }
    bool Write(CheckedFileStream&, const FieldValues&) override { return false; }
};

} // namespace sorakin::tags
