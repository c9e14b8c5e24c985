#pragma once
// The LIST/INFO chunk of a RIFF file (WAVE, RMP3) as raw bytes: subchunks
// nobody set keep their bytes, sizes and order, and the chunk stays where it is.

#include <optional>
#include <string>
#include <vector>

namespace TagLib {
class IOStream;
}

namespace sorakin::tags {

class RiffInfoList {
public:
    // True when the stream starts a RIFF file of this form ("WAVE", "RMP3").
    static bool IsForm(TagLib::IOStream& stream, const char* form);

    // Walks the top-level chunks and reads the first INFO list; false when the
    // stream is no RIFF file of this form or its chunks break off before the data chunk.
    bool Read(TagLib::IOStream& stream, const char* form);

    // The subchunk's bytes up to the first NUL, nullopt when there is none.
    std::optional<std::string> Get(const std::string& id) const;
    // Replaces the first subchunk of this id, or appends one; empty bytes remove it.
    void Set(const std::string& id, const std::string& bytes);

    // Puts the list back in place (or at the end of the RIFF data when the file
    // had none) and fixes the RIFF size; false when the layout does not allow it.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    struct SubChunk {
        std::string id;
        std::string raw; // header, data and pad byte, as in the file
    };

    void ParseList(const std::string& data);
    std::string Render() const;

    std::vector<SubChunk> m_items;
    std::string m_tail; // bytes after the last whole subchunk, kept as they were
    long m_listOffset = -1;
    long m_listLength = 0;
    long m_riffEnd = 0;
    unsigned m_riffSize = 0;
    bool m_walkComplete = false;
};

} // namespace sorakin::tags
