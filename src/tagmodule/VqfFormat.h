// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// TwinVQ (kind 4): title, author, comment, copyright and stored file name in
// the header's NAME, AUTH, COMT, "(c) " and FILE subchunks. Values are legacy
// text (CP932).

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class VqfFormat : public TagFormat {
public:
    int Kind() const override { return 4; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;

private:
    bool m_prefersUtf8 = false;
};

} // namespace sorakin::tags
