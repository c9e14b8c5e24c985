// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The LIST/INFO chunks of a RIFF file (WAVE, RMP3) as raw bytes: subchunks
// nobody set keep their bytes, sizes and order, and each list stays where it is.
// A file may hold several INFO lists; Get and Set without a list number work on
// the first.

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

    // Walks the top-level chunks and reads every INFO list; false when the
    // stream is no RIFF file of this form or its chunks break off before the
    // data chunk. Past a chunk whose header makes no sense the walk cannot go
    // on: the rest of the RIFF data is searched for INFO lists instead.
    bool Read(TagLib::IOStream& stream, const char* form);

    // The subchunk's bytes up to the first NUL, nullopt when there is none.
    std::optional<std::string> Get(const std::string& id) const;
    // Replaces the first subchunk of this id, or appends one; empty bytes remove it.
    void Set(const std::string& id, const std::string& bytes);

    // The number of INFO lists, and the same calls on list number list (from 0).
    std::size_t ListCount() const { return m_lists.size(); }
    std::optional<std::string> Get(std::size_t list, const std::string& id) const;
    void Set(std::size_t list, const std::string& id, const std::string& bytes);

    // Puts the lists that changed back in place (or adds one at the end of the
    // RIFF data when the file had none) and fixes the RIFF size; false when the
    // layout does not allow it.
    bool WriteTo(TagLib::IOStream& stream) const;

private:
    struct SubChunk {
        std::string id;
        std::string raw; // header, data and pad byte, as in the file
    };
    struct List {
        std::vector<SubChunk> items;
        std::string tail; // bytes after the last whole subchunk, kept as they were
        long offset = -1; // -1 for a list the file does not have yet
        long length = 0;
        bool changed = false;
    };

    static List ParseList(const std::string& data, long offset, long length);
    static std::string Render(const List& list);
    void ReadListAt(TagLib::IOStream& stream, long offset, unsigned size, long next);
    // Finds the INFO lists from offset from on where the chunks cannot be walked.
    void SearchLists(TagLib::IOStream& stream, long from);

    std::vector<List> m_lists;
    long m_riffEnd = 0;
    unsigned m_riffSize = 0;
    bool m_walkComplete = false;
};

} // namespace sorakin::tags
