// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Our "_v2" fields and the ID3v2 frames they live in, wherever the tag is kept:
// at the start of an MP3 or TrueAudio file, or in the ID3 chunk of a WAV or AIFF.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tagmodule/TagFormat.h"

namespace TagLib {
class IOStream;
namespace ID3v2 {
class Tag;
}
} // namespace TagLib

namespace sorakin::tags {

// Every "_v2" field, in the MP3 list's order.
std::vector<std::string> Id3v2FieldNames();

// The frame id of a "_v2" field ("INAM_v2" -> "TIT2"), null for any other name.
const char* Id3v2FrameOf(const std::string& field);

// Reads every "_v2" field of the tag into values. The stream starts with the
// tag's bytes; a frame whose text cannot be read there is left out of values
// and its field named in unreadable.
void ReadId3v2TagFields(const TagLib::ID3v2::Tag& tag, TagLib::IOStream& tagAtStart, FieldValues& values,
                        std::set<std::string>& unreadable);

// As ReadId3v2TagFields, without TagLib reading the whole tag: only the frames
// of our fields and sort values are read, as TagLib reads them in the whole tag.
// False, with values and unreadable untouched, where only a reading of the
// whole tag can tell what they hold (see Id3v2Editor::FramesOf).
bool ReadId3v2TagFieldsFromFrames(TagLib::IOStream& tagAtStart, FieldValues& values, std::set<std::string>& unreadable);

// As ReadId3v2TagFields for the named "_v2" fields alone (other names are left
// out), each with all its values, without TagLib reading the whole tag: only
// their frames are read, as TagLib reads them in the whole tag. False, with
// values and unreadable untouched, where only a reading of the whole tag can
// tell what they hold (see Id3v2Editor::FramesOf).
bool ReadSomeId3v2TagFields(TagLib::IOStream& tagAtStart, const std::vector<std::string>& fields, FieldValues& values,
                            std::set<std::string>& unreadable);

// The frames the pending "_v2" fields are written to, each with all the
// values its field holds after the sets (values parted by NUL, as
// Id3v2Editor takes them). Other fields of pending are left out.
std::vector<std::pair<std::string, std::string>> Id3v2FramesToWrite(const FieldValues& values,
                                                                    const FieldValues& pending);

} // namespace sorakin::tags
