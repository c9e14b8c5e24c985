// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3v2FieldTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>

#include "tagmodule/Id3v2Editor.h"
#include "tagmodule/Id3v2Fields.h"
#include "tagmodule/SortValues.h"
#include "tagmodule/ValueSlots.h"

namespace sorakin::tags {
namespace {

// Reads the "_v2" fields and their sort values from an ID3v2 tag and lists the frames to write for
// changed fields. Reading goes two ways: ReadId3v2TagFields takes a tag TagLib has parsed as a
// whole, while ReadId3v2TagFieldsFromFrames and ReadSomeId3v2TagFields go through ReadFromFrames,
// which uses the raw frames of Id3v2Editor. These two return false when the frames alone cannot
// tell, and as they gather into local containers first, the caller's values are then unchanged and
// the first way is still open.
struct FrameField {
    const char* name;
    const char* frameId;
};
constexpr std::array kFields{
    FrameField{"INAM_v2", "TIT2"}, FrameField{"IART_v2", "TPE1"},  FrameField{"IPRD_v2", "TALB"},
    FrameField{"ICMT_v2", "COMM"}, FrameField{"IGNR_v2", "TCON"},  FrameField{"ICOP_v2", "TCOP"},
    FrameField{"ISFT_v2", "TSSE"}, FrameField{"COMP_v2", "TCOM"},  FrameField{"OART_v2", "TOPE"},
    FrameField{"ENC2_v2", "TENC"}, FrameField{"TRACK_v2", "TRCK"},
};

// The frames that hold a field's sort value: the ID3v2.4 frame, then the form
// ID3v2.3 writers used before 2.4 named them.
struct SortFrames {
    const char* name;
    const char* frameId;
    const char* olderId;
};
constexpr std::array kSortFrames{
    SortFrames{"INAM_v2", "TSOT", "XSOT"},
    SortFrames{"IART_v2", "TSOP", "XSOP"},
    SortFrames{"IPRD_v2", "TSOA", "XSOA"},
};

// The older frame counts only when the ID3v2.4 one gives nothing; the two are not merged. A field
// without either gets no sort entry.
void ReadSortValues(const TagLib::ID3v2::Tag& tag, FieldValues& values) {
    for (const auto& entry : kSortFrames) {
        auto texts = ReadId3v2OtherText(tag, entry.frameId);
        if (!texts) {
            texts = ReadId3v2OtherText(tag, entry.olderId);
        }
        if (texts) {
            std::vector<std::string> list;
            for (const Id3v2Text& text : *texts) {
                list.push_back(text.utf8);
            }
            PutValues(values, SortName(entry.name), list);
        }
    }
}

// Builds the form Id3v2Editor::Apply takes apart again: "a" and "b" become "a", NUL, "b". No
// values give an empty string, which makes Apply remove the frame. The NUL is built by count,
// because a "\0" literal would add nothing.
std::string JoinedWithNul(const std::vector<std::string>& values) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        joined += (i > 0 ? std::string(1, '\0') : std::string()) + values[i];
    }
    return joined;
}

} // namespace

std::vector<std::string> Id3v2FieldNames() {
    std::vector<std::string> names;
    for (const auto& entry : kFields) {
        names.emplace_back(entry.name);
    }
    return names;
}

// Returns nullptr for a name outside the table, which the callers use to pass over fields that are
// not "_v2". The pointer refers to a constant and stays valid.
const char* Id3v2FrameOf(const std::string& field) {
    for (const auto& entry : kFields) {
        if (field == entry.name) {
            return entry.frameId;
        }
    }
    return nullptr;
}

void ReadId3v2TagFields(const TagLib::ID3v2::Tag& tag, TagLib::IOStream& tagAtStart, FieldValues& values,
                        std::set<std::string>& unreadable) {
    for (const auto& entry : kFields) {
        if (auto texts = ReadId3v2Values(tag, entry.frameId)) {
            std::vector<std::string> list;
            for (const Id3v2Text& text : *texts) {
                list.push_back(text.utf8);
            }
            PutValues(values, entry.name, list);
        }
    }
    ReadSortValues(tag, values);
    // A frame whose text cannot be read is left as it is: shown as unreadable, never set.
    std::vector<std::string> ids;
    for (const auto& entry : kFields) {
        ids.emplace_back(entry.frameId);
    }
    // Has to come after the values are put in, since it takes out again whatever was read for an
    // unreadable frame.
    for (const std::string& id : Id3v2Editor::UnreadableFrames(tagAtStart, ids)) {
        for (const auto& entry : kFields) {
            if (id == entry.frameId) {
                unreadable.insert(entry.name);
                std::size_t position = 1;
                // Slots count from 1 without gaps, so the first one missing ends the walk.
                while (values.erase(ValueSlotName(entry.name, position)) > 0) {
                    ++position;
                }
            }
        }
    }
}

namespace {

// The frames of the tag at the start of a stream that TagLib's reading of the
// whole tag would hold under some ids, each made into a TagLib frame only when
// its bytes are not plain text.
class FramesRead {
public:
    // Must return true before the other methods are used: they look into m_found without testing
    // it.
    bool Read(TagLib::IOStream& tagAtStart, std::vector<std::string> ids) {
        m_ids = std::move(ids);
        m_found = Id3v2Editor::FramesOf(tagAtStart, m_ids);
        if (!m_found) {
            return false;
        }
        // The header gives Version and goes to createFrame, which needs the tag's version to parse
        // a frame.
        m_header.setData(TagLib::ByteVector(m_found->header.data(), static_cast<unsigned>(m_found->header.size())));
        // One list for each id. m_ids, the frames in m_found and m_lists share their positions,
        // which is what Index relies on.
        m_lists.resize(m_ids.size());
        return true;
    }
    unsigned Version() const { return m_header.majorVersion(); }
    bool Unreadable(const std::string& id) const {
        return std::find(m_found->unreadable.begin(), m_found->unreadable.end(), id) != m_found->unreadable.end();
    }
    // The values TagLib reads from the frames of the id; nullopt (with failed
    // set) where TagLib would have stopped reading the tag at one of them.
    std::optional<std::vector<Id3v2Text>> Values(const std::string& id, bool otherText) {
        // The id has to be one that was given to Read; for another, Index gives the position past
        // the end.
        const std::size_t i = Index(id);
        const std::vector<std::string>& frames = m_found->frames[i].second;
        // TagLib shows the first of a text frame's copies; TCON it rewrites.
        if (!otherText && id != "COMM" && id != "TCON" && !frames.empty()) {
            // The frames come whole, so the ten header bytes are skipped to reach the data. Text
            // that is not plain goes on to TagLib below.
            if (auto plain = ReadPlainId3v2Text(std::string_view(frames.front()).substr(10), Version())) {
                return plain;
            }
        }
        TagLib::ID3v2::FrameList& list = m_lists[i];
        // The list then owns the frames made below and deletes them together with this object.
        list.setAutoDelete(true);
        for (const std::string& bytes : frames) {
            TagLib::ID3v2::Frame* frame = TagLib::ID3v2::FrameFactory::instance()->createFrame(
                TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size())), &m_header);
            if (frame == nullptr) {
                failed = true;
                return std::nullopt;
            }
            list.append(frame);
        }
        return otherText ? ReadId3v2OtherText(list, Version(), id) : ReadId3v2Values(list, Version(), id);
    }

    // Tells apart the two meanings of nullopt from Values: a frame that is merely missing, and one
    // that TagLib could not make. Once set it stays set.
    bool failed = false;

private:
    std::size_t Index(const std::string& id) const {
        return static_cast<std::size_t>(std::find(m_ids.begin(), m_ids.end(), id) - m_ids.begin());
    }

    std::vector<std::string> m_ids;
    std::optional<Id3v2Editor::TagFrames> m_found;
    TagLib::ID3v2::Header m_header;
    std::vector<TagLib::ID3v2::FrameList> m_lists;
};

// Takes the texts as an rvalue so that the strings can be moved instead of copied.
std::vector<std::string> Utf8Of(std::vector<Id3v2Text>&& texts) {
    std::vector<std::string> list;
    list.reserve(texts.size());
    for (Id3v2Text& text : texts) {
        list.push_back(std::move(text.utf8));
    }
    return list;
}

// The "_v2" fields among names (and with sort values, those of every field)
// read from the frames alone into read; false where only TagLib's reading of
// the whole tag can tell.
bool ReadFromFrames(TagLib::IOStream& tagAtStart, const std::vector<std::string>& names, bool withSortValues,
                    FieldValues& read, std::set<std::string>& unreadable) {
    std::vector<std::pair<std::string, std::string>> wanted; // field, frame id
    std::vector<std::string> ids;
    // Names without an ID3v2 frame are passed over, so a mixed list of fields can be given.
    for (const std::string& name : names) {
        if (const char* frameId = Id3v2FrameOf(name)) {
            wanted.emplace_back(name, frameId);
            ids.emplace_back(frameId);
        }
    }
    // Both ids are asked for in advance, because Values can serve only ids known to Read.
    if (withSortValues) {
        for (const auto& entry : kSortFrames) {
            ids.emplace_back(entry.frameId);
            ids.emplace_back(entry.olderId);
        }
    }
    FramesRead frames;
    if (!frames.Read(tagAtStart, ids)) {
        return false;
    }
    for (const auto& [field, id] : wanted) {
        // Tested first, so that an unreadable field is reported and gets no value.
        if (frames.Unreadable(id)) {
            unreadable.insert(field);
        } else if (auto texts = frames.Values(id, false)) {
            PutValues(read, field, Utf8Of(std::move(*texts)));
        }
    }
    if (withSortValues) {
        for (const auto& entry : kSortFrames) {
            auto texts = frames.Values(entry.frameId, true);
            // The older frame is tried only when the newer one is missing, not when reading it
            // failed.
            if (!texts && !frames.failed) {
                texts = frames.Values(entry.olderId, true);
            }
            if (texts) {
                PutValues(read, SortName(entry.name), Utf8Of(std::move(*texts)));
            }
        }
    }
    // A single failure spoils the whole result, since TagLib would have read no frame after that
    // one. What was gathered so far is then dropped by the callers.
    return !frames.failed;
}

void EraseSlots(FieldValues& values, const std::string& field) {
    for (std::size_t position = 1; values.erase(ValueSlotName(field, position)) > 0;) {
        ++position;
    }
}

} // namespace

bool ReadId3v2TagFieldsFromFrames(TagLib::IOStream& tagAtStart, FieldValues& values,
                                  std::set<std::string>& unreadable) {
    FieldValues read;
    std::set<std::string> unreadableRead;
    // The flag asks for sort values as well, so this fills the same fields as ReadId3v2TagFields.
    if (!ReadFromFrames(tagAtStart, Id3v2FieldNames(), true, read, unreadableRead)) {
        return false;
    }
    values.merge(read);
    unreadable.merge(unreadableRead);
    return true;
}

bool ReadSomeId3v2TagFields(TagLib::IOStream& tagAtStart, const std::vector<std::string>& fields, FieldValues& values,
                            std::set<std::string>& unreadable) {
    FieldValues read;
    std::set<std::string> unreadableRead;
    // No sort values are read here, so those already in values stay as they were.
    if (!ReadFromFrames(tagAtStart, fields, false, read, unreadableRead)) {
        return false;
    }
    // The old slots must go before the merge, which keeps entries already there. If a field went
    // from three values to two, the third would otherwise remain; a field whose frame is gone ends
    // with no slot at all.
    for (const std::string& field : fields) {
        if (Id3v2FrameOf(field) != nullptr) {
            EraseSlots(values, field);
            unreadable.erase(field);
        }
    }
    values.merge(read);
    unreadable.merge(unreadableRead);
    return true;
}

// pending only picks the fields; the texts come from values. Each frame is therefore written with
// all its values, not just the changed ones, and a field with none left gets an empty text, which
// removes its frame in Apply.
std::vector<std::pair<std::string, std::string>> Id3v2FramesToWrite(const FieldValues& values,
                                                                    const FieldValues& pending) {
    std::vector<std::pair<std::string, std::string>> frames;
    for (const std::string& name : FieldsOf(pending)) {
        if (const char* frameId = Id3v2FrameOf(name)) {
            frames.emplace_back(frameId, JoinedWithNul(ValuesOf(values, name)));
        }
    }
    return frames;
}

} // namespace sorakin::tags
