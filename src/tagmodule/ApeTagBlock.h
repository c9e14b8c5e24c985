// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The APE tag at the end of a file (before an ID3v1 tag), kept as raw items:
// items nobody set keep their bytes, flags and order, and a set item keeps its
// place, its key's spelling and its flags.

#include <optional>
#include <string>
#include <vector>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class ApeTagBlock {
public:
    // The tag that ends at the end of the stream or before its ID3v1 tag; an empty
    // block that will be added there when there is none; nullopt when a tag is
    // there but its sizes do not hold together.
    static std::optional<ApeTagBlock> ReadFrom(TagLib::IOStream& stream);

    bool Present() const { return m_offset >= 0; }
    // Each value of the text item of this key (without case), parted by NUL;
    // nullopt when there is no such item, or it holds binary data or a link.
    std::optional<std::vector<std::string>> Values(const std::string& key) const;
    // False when the key holds a binary or link item, which is left alone.
    bool TakesText(const std::string& key) const;
    // Sets the item's values (an empty list removes it); a new item goes last.
    void SetValues(const std::string& key, const std::vector<std::string>& values);

    // Puts the tag back in place; false when the stream cannot be written.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    struct Item {
        std::string key;
        std::string raw; // size, flags, key, NUL and value, as in the file
    };

    const Item* Find(const std::string& key) const;
    std::string Render() const;

    std::vector<Item> m_items;
    std::string m_header; // 32 bytes, or empty when the tag has none
    std::string m_footer; // 32 bytes
    long m_offset = -1;   // where the tag starts in the stream, -1 when it has none
    long m_length = 0;    // its bytes there, header and footer included
    long m_end = 0;       // where a new tag goes
};

} // namespace sorakin::tags
