// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// FLAC (kind 7): the Vorbis comment block, rewritten in place with its lines in
// their order, so that setting the old values back gives the file's bytes back.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class FlacFormat : public TagFormat {
public:
    int Kind() const override { return 7; }
    bool Read(const std::string& path) override;
    bool ReadOpened(const std::string& path, ReadOnceStream& stream) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;
};

} // namespace sorakin::tags
