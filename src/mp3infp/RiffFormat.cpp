/*
 * Maps field names, each a chunk id followed by m_suffix, to the text subchunks of a RIFF file's
 * INFO list. Read decodes them to UTF-8 and notes in m_prefersUtf8 whether the list already holds
 * UTF-8 text; Accept relies on that note to test whether a value can be encoded. Write reads the
 * list again, works out the preference from what it finds, and lets RiffInfoList put the edited
 * list back.
 */
#include "mp3infp/RiffFormat.h"

#include <array>

#include <taglib/tfilestream.h>

#include "mp3infp/LegacyText.h"
#include "mp3infp/RiffInfoList.h"

namespace sorakin::tags {
namespace {

constexpr std::array<const char*, 10> kChunkIds{"INAM", "IART", "IPRD", "ICMT", "ICRD",
                                                "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};

// Some writers keep the title in ISBJ (subject); it is read, and set, there when INAM is missing.
std::string TitleChunk(const RiffInfoList& list) {
    return !list.Get("INAM") && list.Get("ISBJ") ? "ISBJ" : "INAM";
}

bool PrefersUtf8(const RiffInfoList& list) {
    for (const char* id : kChunkIds) {
        // One subchunk that decodes as UTF-8 settles the choice for the whole list.
        if (auto bytes = list.Get(id); bytes && DecodeLegacy(*bytes).form == LegacyForm::Utf8) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string RiffFormat::ChunkId(const std::string& field) const {
    for (const char* id : kChunkIds) {
        // The suffix is part of the match, so a bare "INAM" is accepted only when m_suffix is
        // empty.
        if (field == id + m_suffix) {
            return id;
        }
    }
    return std::string();
}

bool RiffFormat::Read(const std::string& path) {
    m_values.clear();
    TagLib::FileStream stream(path.c_str(), true);
    RiffInfoList list;
    if (!stream.isOpen() || !list.Read(stream, m_form)) {
        return false;
    }
    for (const char* id : kChunkIds) {
        const std::string chunk = std::string(id) == "INAM" ? TitleChunk(list) : id;
        if (auto bytes = list.Get(chunk)) {
            // A title found in ISBJ is still stored under the INAM field name.
            m_values[id + m_suffix] = DecodeLegacy(*bytes).utf8;
        }
    }
    m_prefersUtf8 = PrefersUtf8(list);
    return true;
}

std::optional<std::string> RiffFormat::Accept(const std::string& field, const std::string& value) {
    if (ChunkId(field).empty() || !EncodeLegacy(value, m_prefersUtf8)) {
        return std::nullopt;
    }
    return value;
}

bool RiffFormat::Write(const std::string& path, const FieldValues& pending) {
    TagLib::FileStream stream(path.c_str(), false);
    RiffInfoList list;
    if (!stream.isOpen() || stream.readOnly() || !list.Read(stream, m_form)) {
        return false;
    }
    // Taken before the first Set, so every value in this save is encoded with the same preference.
    const bool preferUtf8 = PrefersUtf8(list);
    for (const auto& [field, value] : pending) {
        std::string id = ChunkId(field);
        const auto bytes = EncodeLegacy(value, preferUtf8);
        if (id.empty() || !bytes) {
            // The file is still untouched here; edits live in list until WriteTo.
            return false;
        }
        if (id == "INAM") {
            id = TitleChunk(list);
        }
        list.Set(id, *bytes);
    }
    return list.WriteTo(stream);
}

} // namespace sorakin::tags
