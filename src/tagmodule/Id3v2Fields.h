// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Our fields in an ID3v2 tag: text frames by id, the comment in a COMM frame.
// Frames marked Latin-1 hold legacy bytes (CP932) and keep that form when set.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <taglib/id3v2tag.h>

namespace sorakin::tags {

struct Id3v2Text {
    std::string utf8;
    bool latin1Frame = false;
    bool utf8Bytes = false; // a Latin-1 frame whose bytes were UTF-8
};

std::optional<Id3v2Text> ReadId3v2Field(const TagLib::ID3v2::Tag& tag, const std::string& frameId);
// Each value of a text frame on its own where the tag is ID3v2.4 (values parted
// by NUL); one value, as ReadId3v2Field gives it, otherwise and for the comment.
std::optional<std::vector<Id3v2Text>> ReadId3v2Values(const TagLib::ID3v2::Tag& tag, const std::string& frameId);
// As ReadId3v2Values, from the frames an ID3v2 tag of this major version holds
// under the id, in the tag's order.
std::optional<std::vector<Id3v2Text>> ReadId3v2Values(const TagLib::ID3v2::FrameList& frames, unsigned version,
                                                      const std::string& frameId);

// As ReadId3v2Values for the data of a text frame (after its header; not TCON,
// whose text TagLib rewrites, nor TXXX), worked out without TagLib where the
// bytes leave it nothing to choose: a known encoding, each value with its byte
// order mark where the encoding has one, no empty value, no byte order mark or
// U+0000 inside a value, several values only in ID3v2.4, at most one
// terminator at the end. nullopt for any other bytes: only TagLib can tell
// what they read as.
std::optional<std::vector<Id3v2Text>> ReadPlainId3v2Text(std::string_view data, unsigned version);

// As ReadId3v2Values, for a text frame TagLib does not know by its id (ID3v2.3's
// XSOP, ...), whose body is laid out as a text frame's.
std::optional<std::vector<Id3v2Text>> ReadId3v2OtherText(const TagLib::ID3v2::Tag& tag, const std::string& frameId);
std::optional<std::vector<Id3v2Text>> ReadId3v2OtherText(const TagLib::ID3v2::FrameList& frames, unsigned version,
                                                         const std::string& frameId);

// Sets the frame's text, adding the frame when missing; an empty value removes it.
// A Latin-1 frame stays Latin-1 when the text fits there, else it becomes UTF-16
// (version 3) or UTF-8 (version 4).
void WriteId3v2Field(TagLib::ID3v2::Tag& tag, const std::string& frameId, const std::string& value, int version,
                     bool preferUtf8);

// As WriteId3v2Field, with each value of a text frame kept apart; an empty list
// removes the frame.
void WriteId3v2Values(TagLib::ID3v2::Tag& tag, const std::string& frameId, const std::vector<std::string>& values,
                      int version, bool preferUtf8);

// True when the tag's Latin-1 frames already hold UTF-8 bytes.
bool Id3v2PrefersUtf8(const TagLib::ID3v2::Tag& tag);

} // namespace sorakin::tags
