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
    for (const std::string& id : Id3v2Editor::UnreadableFrames(tagAtStart, ids)) {
        for (const auto& entry : kFields) {
            if (id == entry.frameId) {
                unreadable.insert(entry.name);
                std::size_t position = 1;
                while (values.erase(ValueSlotName(entry.name, position)) > 0) {
                    ++position;
                }
            }
        }
    }
}

bool ReadSomeId3v2TagFields(TagLib::IOStream& tagAtStart, const std::vector<std::string>& fields, FieldValues& values,
                            std::set<std::string>& unreadable) {
    std::vector<std::pair<std::string, const char*>> wanted; // field, frame id
    std::vector<std::string> ids;
    for (const std::string& field : fields) {
        if (const char* frameId = Id3v2FrameOf(field)) {
            wanted.emplace_back(field, frameId);
            ids.emplace_back(frameId);
        }
    }
    const auto found = Id3v2Editor::FramesOf(tagAtStart, ids);
    if (!found) {
        return false;
    }
    const TagLib::ID3v2::Header header(TagLib::ByteVector(found->header.data(), 10));
    std::vector<std::optional<std::vector<Id3v2Text>>> plain(wanted.size());
    std::vector<TagLib::ID3v2::FrameList> frameLists(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        frameLists[i].setAutoDelete(true);
        const std::vector<std::string>& frames = found->frames[i].second;
        // A text frame TagLib takes the first of; where its bytes are plain, no
        // frame is made of them.
        if (ids[i] != "COMM" && ids[i] != "TCON" && !frames.empty()) {
            plain[i] = ReadPlainId3v2Text(std::string_view(frames.front()).substr(10), header.majorVersion());
            if (plain[i]) {
                continue;
            }
        }
        for (const std::string& bytes : frames) {
            TagLib::ID3v2::Frame* frame = TagLib::ID3v2::FrameFactory::instance()->createFrame(
                TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size())), &header);
            if (frame == nullptr) {
                return false; // TagLib would have stopped reading the tag here
            }
            frameLists[i].append(frame);
        }
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::string& field = wanted[i].first;
        for (std::size_t position = 1; values.erase(ValueSlotName(field, position)) > 0;) {
            ++position;
        }
        unreadable.erase(field);
        if (std::find(found->unreadable.begin(), found->unreadable.end(), ids[i]) != found->unreadable.end()) {
            unreadable.insert(field);
        } else if (auto texts =
                       plain[i] ? std::move(plain[i]) : ReadId3v2Values(frameLists[i], header.majorVersion(), ids[i])) {
            std::vector<std::string> list;
            list.reserve(texts->size());
            for (Id3v2Text& text : *texts) {
                list.push_back(std::move(text.utf8));
            }
            PutValues(values, field, list);
        }
    }
    return true;
}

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
