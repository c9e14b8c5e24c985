// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/RiffFormat.h"

#include "tagmodule/CheckedFileStream.h"
#include "tagmodule/ReadOnceStream.h"

#include <array>
#include <vector>

#include "tagmodule/Id3Chunk.h"
#include "tagmodule/Id3v2FieldTable.h"
#include "tagmodule/LegacyText.h"
#include "tagmodule/RiffInfoList.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

constexpr std::array<const char*, 10> kChunkIds{"INAM", "IART", "IPRD", "ICMT", "ICRD",
                                                "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};

// Only a WAV's ID3 chunk is ours: a RIFF MPEG file keeps its ID3 tags elsewhere.
bool HoldsId3Chunk(const char* form) {
    return std::string(form) == "WAVE";
}

// Some writers keep the title in ISBJ (subject); it is read, and set, there when INAM is missing.
std::string TitleChunk(const RiffInfoList& lists, std::size_t list) {
    return !lists.Get(list, "INAM") && lists.Get(list, "ISBJ") ? "ISBJ" : "INAM";
}

// The subchunk a field is kept in within one list.
std::string ChunkIn(const RiffInfoList& lists, std::size_t list, const std::string& id) {
    return id == "INAM" ? TitleChunk(lists, list) : id;
}

bool PrefersUtf8(const RiffInfoList& lists) {
    for (std::size_t list = 0; list < lists.ListCount(); ++list) {
        for (const char* id : kChunkIds) {
            if (auto bytes = lists.Get(list, id); bytes && DecodeLegacy(*bytes).form == LegacyForm::Utf8) {
                return true;
            }
        }
    }
    return false;
}

// The lists that hold the field, in order: its first value is in the first of them.
std::vector<std::size_t> ListsHolding(const RiffInfoList& lists, const std::string& id) {
    std::vector<std::size_t> holding;
    for (std::size_t list = 0; list < lists.ListCount(); ++list) {
        if (lists.Get(list, ChunkIn(lists, list, id))) {
            holding.push_back(list);
        }
    }
    return holding;
}

} // namespace

std::string RiffFormat::ChunkId(const std::string& field) const {
    for (const char* id : kChunkIds) {
        if (field == id + m_suffix) {
            return id;
        }
    }
    return std::string();
}

bool RiffFormat::Read(const std::string& path) {
    m_values.clear();
    ReadOnceStream stream(path);
    RiffInfoList lists;
    if (!stream.isOpen() || !lists.Read(stream, m_form)) {
        return false;
    }
    // A file with several INFO lists shows a field of each further list that
    // holds it as a further value ("INAM#2").
    for (const char* id : kChunkIds) {
        std::vector<std::string> values;
        for (const std::size_t list : ListsHolding(lists, id)) {
            values.push_back(DecodeLegacy(*lists.Get(list, ChunkIn(lists, list, id))).utf8);
        }
        PutValues(m_values, id + m_suffix, values);
    }
    m_prefersUtf8 = PrefersUtf8(lists);
    m_hasId3 = false;
    m_unreadable.clear();
    m_leftAlone.clear();
    if (HoldsId3Chunk(m_form)) {
        if (const auto chunk = Id3Chunk::Find(stream, Id3Chunk::Container::Riff)) {
            m_hasId3 = chunk->Editable();
            if (m_hasId3) {
                chunk->ReadFields(m_values, m_unreadable);
            } else {
                m_leftAlone.push_back({"ID3v2", LeftAloneTag::Reason::Layout});
            }
        }
    }
    return true;
}

std::optional<std::string> RiffFormat::Accept(const std::string& field, const std::string& value) {
    const auto slot = ParseValueSlot(field);
    if (slot && m_hasId3 && Id3v2FrameOf(slot->field) != nullptr) {
        if (Unreadable(field) || !SlotTakes(m_values, *slot, value)) {
            return std::nullopt;
        }
        return value;
    }
    if (!slot || ChunkId(slot->field).empty() || !SlotTakes(m_values, *slot, value) ||
        !EncodeLegacy(value, m_prefersUtf8)) {
        return std::nullopt;
    }
    return value;
}

bool RiffFormat::Write(CheckedFileStream& stream, const FieldValues& pending) {
    RiffInfoList lists;
    if (!stream.isOpen() || stream.readOnly() || !lists.Read(stream, m_form)) {
        return false;
    }
    // The ID3 chunk first; the INFO lists are read again behind it, since it may change size.
    const auto frames = Id3v2FramesToWrite(m_values, pending);
    if (!frames.empty()) {
        const auto chunk = HoldsId3Chunk(m_form) ? Id3Chunk::Find(stream, Id3Chunk::Container::Riff) : std::nullopt;
        if (!chunk || !chunk->Apply(stream, frames) || !lists.Read(stream, m_form)) {
            return false;
        }
    }
    const bool preferUtf8 = PrefersUtf8(lists);
    for (const auto& [field, value] : pending) {
        const auto slot = ParseValueSlot(field);
        if (slot && Id3v2FrameOf(slot->field) != nullptr) {
            continue;
        }
        const std::string id = slot ? ChunkId(slot->field) : std::string();
        const auto bytes = EncodeLegacy(value, preferUtf8);
        if (id.empty() || !bytes) {
            return false;
        }
        const std::vector<std::size_t> holding = ListsHolding(lists, id);
        if (slot->position <= holding.size()) {
            const std::size_t list = holding[slot->position - 1];
            lists.Set(list, ChunkIn(lists, list, id), *bytes);
        } else if (slot->position == 1) {
            lists.Set(ChunkIn(lists, 0, id), *bytes); // a new field goes into the first list
        } else {
            return false;
        }
    }
    return lists.WriteTo(stream);
}

} // namespace sorakin::tags
