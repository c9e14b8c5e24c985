// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// RIFF files with an INFO list: WAV (kind 2, "INAM") and MPEG wrapped in RIFF
// (kind 1, "INAM_rmp"). Values are legacy text (CP932). A WAV's ID3 chunk,
// where it has one, shows the MP3 list's "_v2" fields beside the INFO list.

#include <optional>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class RiffFormat : public TagFormat {
public:
    // form: "WAVE" or "RMP3"; suffix: what follows the chunk id in our field names.
    RiffFormat(int kind, const char* form, const char* suffix) : m_kind(kind), m_form(form), m_suffix(suffix) {}

    int Kind() const override { return m_kind; }
    bool Read(const std::string& path) override;

protected:
    std::optional<std::string> Accept(const std::string& field, const std::string& value) override;
    bool Write(CheckedFileStream& stream, const FieldValues& pending) override;

private:
    // The chunk id our field names, "" when it is none of ours.
    std::string ChunkId(const std::string& field) const;

    int m_kind;
    const char* m_form;
    std::string m_suffix;
    bool m_prefersUtf8 = false;
    bool m_hasId3 = false; // an ID3 chunk we edit
};

} // namespace sorakin::tags
