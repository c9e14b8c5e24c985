// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 128-byte ID3v1 tag at the end of a file, kept as raw bytes so that fields
// nobody set keep their bytes (TagLib would rewrite the year and trim blanks).

#include <optional>
#include <string>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class Id3v1Block {
public:
    static constexpr long kSize = 128;
    enum class Field { Title, Artist, Album, Comment };

    // The tag at the end of the stream, nullopt when there is none.
    static std::optional<Id3v1Block> ReadFrom(TagLib::IOStream& stream);
    // A tag with every field empty and no genre.
    static Id3v1Block Empty();

    // The field's bytes up to the first NUL.
    std::string FieldBytes(Field field) const;
    // Bytes the field can hold: 30, or 28 for the comment of an ID3v1.1 tag (track set).
    std::size_t Width(Field field) const;
    // Puts bytes (at most Width) into the field and fills the rest with NUL.
    void SetField(Field field, const std::string& bytes);

    // Overwrites the tag at the end of the stream, or appends it when there is none.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    explicit Id3v1Block(std::string bytes) : m_bytes(std::move(bytes)) {}
    static std::size_t Offset(Field field);

    std::string m_bytes;
};

} // namespace sorakin::tags
