// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MP3 (kind 1): the ID3v1 (_v1), ID3v2 (_v2) and APE (_APE) tags of an MPEG file.

#include <optional>
#include <string>

#include "tagmodule/Id3v1Fields.h"
#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class Mp3Format : public TagFormat {
public:
    int Kind() const override { return 1; }
    bool Read(const std::string& path) override;
    bool ReadOpened(const std::string& path, ReadOnceStream& stream) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;
    // The ID3v2 fields set are read from their own frames alone where the
    // tag's layout allows; the APE and ID3v1 fields from their tags.
    bool ReadBack(const std::string& path, const FieldValues& saved) override;

private:
    Id3v1Fields m_id3v1;
};

} // namespace sorakin::tags
