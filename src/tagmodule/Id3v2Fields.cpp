// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/Id3v2Fields.h"

#include <taglib/commentsframe.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2synchdata.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unknownframe.h>

#include "tagmodule/LegacyText.h"
#include "tagmodule/Utf16Text.h"

#include "platform/Cp932.h"

namespace sorakin::tags {
namespace {

using TagLib::String;
using TagLib::ID3v2::CommentsFrame;
using TagLib::ID3v2::Frame;
using TagLib::ID3v2::TextIdentificationFrame;

// The comment we show: the one without description, else the first that is not
// one of iTunes' private comments.
CommentsFrame* FindComment(const TagLib::ID3v2::FrameList& frames) {
    // Held back while the loop runs on, because a comment without description may still follow and
    // wins over it. Stays null when each described comment begins with "iTun".
    CommentsFrame* fallback = nullptr;
    for (Frame* frame : frames) {
        auto* comment = dynamic_cast<CommentsFrame*>(frame);
        if (comment == nullptr) {
            continue;
        }
        if (comment->description().isEmpty()) {
            return comment;
        }
        if (fallback == nullptr && !comment->description().startsWith("iTun")) {
            fallback = comment;
        }
    }
    return fallback;
}

CommentsFrame* FindComment(const TagLib::ID3v2::Tag& tag) {
    return FindComment(tag.frameList("COMM"));
}

// Gives the first text frame and passes over frames TagLib parsed as another class. The pointer is
// only borrowed: the frame stays with the owner of the list's frames.
TextIdentificationFrame* FindText(const TagLib::ID3v2::FrameList& frames) {
    for (Frame* frame : frames) {
        if (auto* text = dynamic_cast<TextIdentificationFrame*>(frame)) {
            return text;
        }
    }
    return nullptr;
}

TextIdentificationFrame* FindText(const TagLib::ID3v2::Tag& tag, const std::string& frameId) {
    return FindText(tag.frameList(TagLib::ByteVector(frameId.c_str())));
}

// Encoding 0 alone marks legacy text. For it, to8Bit(false) gives back one byte per character, so
// DecodeLegacy sees the frame's own bytes: 82 A0, held by TagLib as two characters, comes out as
// the single character "あ". Text of other encodings TagLib has already decoded.
Id3v2Text ToText(const String& text, int encoding) {
    if (encoding != String::Latin1) {
        return {text.to8Bit(true), false, false};
    }
    const LegacyValue value = DecodeLegacy(text.to8Bit(false));
    return {value.utf8, true, value.form == LegacyForm::Utf8};
}

// The frame's encoding byte as a number: TagLib keeps whatever byte the file
// held in its String::Type, which may be no value of that type.
template <typename Frame> int EncodingOf(const Frame& frame) {
    return static_cast<int>(frame.textEncoding());
}

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        // The cast matters where char is signed: byte 0x82 would be negative there and pass for
        // ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The text and encoding a frame of this encoding gets for value.
std::pair<String, String::Type> Encode(const std::string& value, int encoding, int version, bool preferUtf8) {
    // ID3v2.3 has no UTF-8 encoding, so Unicode text has to be UTF-16 before version 4.
    const String::Type unicode = version == 4 ? String::UTF8 : String::UTF16;
    if (encoding == String::Latin1) {
        // preferUtf8 also serves as allowUtf8: UTF-8 bytes go into a Latin-1 frame only where the
        // tag already does so. Otherwise "한", which neither CP932 nor Latin-1 holds, gives nullopt
        // and the frame turns to Unicode.
        if (auto bytes = EncodeLegacy(value, preferUtf8, preferUtf8)) {
            // Read as Latin-1, each byte becomes one character, so rendering the frame writes
            // these bytes unchanged.
            return {String(*bytes, String::Latin1), String::Latin1};
        }
        return {String(value, String::UTF8), unicode};
    }
    // The byte may come straight from the file. One that names no Unicode encoding of ID3v2, such
    // as 7, is replaced rather than written back.
    const bool known = encoding == String::UTF16 || encoding == String::UTF16BE || encoding == String::UTF8;
    return {String(value, String::UTF8), known ? static_cast<String::Type>(encoding) : unicode};
}

// Nullopt means that no fitting frame exists; a frame with empty text still gives a value, an
// empty one. COMM needs its own search, since a tag may hold several comments.
std::optional<Id3v2Text> FieldOf(const TagLib::ID3v2::FrameList& frames, const std::string& frameId) {
    if (frameId == "COMM") {
        const CommentsFrame* comment = FindComment(frames);
        if (comment == nullptr) {
            return std::nullopt;
        }
        return ToText(comment->text(), EncodingOf(*comment));
    }
    const TextIdentificationFrame* frame = FindText(frames);
    if (frame == nullptr) {
        return std::nullopt;
    }
    return ToText(frame->toString(), EncodingOf(*frame));
}

} // namespace

std::optional<Id3v2Text> ReadId3v2Field(const TagLib::ID3v2::Tag& tag, const std::string& frameId) {
    return FieldOf(tag.frameList(TagLib::ByteVector(frameId.c_str())), frameId);
}

std::optional<std::vector<Id3v2Text>> ReadId3v2Values(const TagLib::ID3v2::Tag& tag, const std::string& frameId) {
    return ReadId3v2Values(tag.frameList(TagLib::ByteVector(frameId.c_str())), tag.header()->majorVersion(), frameId);
}

std::optional<std::vector<Id3v2Text>> ReadId3v2Values(const TagLib::ID3v2::FrameList& frames, unsigned version,
                                                      const std::string& frameId) {
    const TextIdentificationFrame* frame = frameId == "COMM" ? nullptr : FindText(frames);
    // The comment, a missing text frame and any tag other than 2.4 share this path. FieldOf sorts
    // them out and gives at most one value.
    if (frame == nullptr || version != 4) {
        auto text = FieldOf(frames, frameId);
        if (!text) {
            return std::nullopt;
        }
        return std::vector<Id3v2Text>{*text};
    }
    std::vector<Id3v2Text> values;
    for (const String& field : frame->fieldList()) {
        values.push_back(ToText(field, EncodingOf(*frame)));
    }
    // A frame that is there but holds no field counts as one empty value, so callers can tell it
    // from a missing frame.
    if (values.empty()) {
        values.push_back(ToText(String(), EncodingOf(*frame)));
    }
    return values;
}

// Takes the data whole or refuses it whole. The bytes 03 41 00 42 give "A" and "B" in version 4;
// in version 3 the same bytes give nullopt, because they hold two values.
std::optional<std::vector<Id3v2Text>> ReadPlainId3v2Text(std::string_view data, unsigned version) {
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) > String::UTF8) {
        return std::nullopt;
    }
    const auto encoding = static_cast<unsigned char>(data[0]);
    const bool wide = encoding == String::UTF16 || encoding == String::UTF16BE;
    const std::size_t unit = wide ? 2 : 1;
    // The length is passed because a view made from the literal alone would stop at its first NUL
    // and be empty.
    const std::string_view terminator("\0\0", unit);
    std::string_view text = data.substr(1);
    // The split loop ends only when it lands exactly on text.size(), and the scan for byte order
    // marks reads pairs, so half a UTF-16 unit must be turned away first.
    if (text.size() % unit != 0) {
        return std::nullopt;
    }
    // Removes one terminator at most. "A" with two NULs still ends in an empty part and is refused
    // below, as is a text that is nothing but a terminator.
    if (text.size() > unit && text.substr(text.size() - unit) == terminator) {
        text.remove_suffix(unit);
    }
    std::vector<std::string_view> parts;
    // Steps by whole units so that zeros of two neighbouring characters are not taken for a
    // terminator: big-endian 01 00 00 41 holds 00 00 at offset 1, yet it is two characters. For
    // "A", NUL, "B" the loop pushes "A" at 1, sets start to 2 and pushes "B" at 3.
    for (std::size_t start = 0, at = 0;; at += unit) {
        if (at == text.size() || text.substr(at, unit) == terminator) {
            parts.push_back(text.substr(start, at - start));
            if (at == text.size()) {
                break;
            }
            start = at + unit;
        }
    }
    if (parts.size() > 1 && version != 4) {
        return std::nullopt; // ID3v2.3 shows them as one value, parted by spaces
    }
    std::vector<Id3v2Text> values;
    values.reserve(parts.size());
    for (std::string_view part : parts) {
        if (part.empty()) {
            return std::nullopt;
        }
        if (encoding == String::Latin1) {
            LegacyValue value = DecodeLegacy(part);
            values.push_back({std::move(value.utf8), true, value.form == LegacyForm::Utf8});
            continue;
        }
        if (encoding == String::UTF8) {
            if (!platform::IsValidUtf8(part)) {
                return std::nullopt;
            }
            values.push_back({std::string(part), false, false});
            continue;
        }
        bool bigEndian = encoding == String::UTF16BE;
        if (encoding == String::UTF16) {
            // Each value needs a mark of its own. The part is not empty and has an even length
            // here, so both bytes exist.
            const std::string_view bom = part.substr(0, 2);
            if (bom != "\xFF\xFE" && bom != "\xFE\xFF") {
                return std::nullopt;
            }
            bigEndian = bom == "\xFE\xFF";
            part.remove_prefix(2);
        }
        // Looks for a mark in either byte order. In UTF-16BE, where none was taken off, this
        // refuses one at the start as well.
        for (std::size_t at = 0; at < part.size(); at += 2) {
            const auto first = static_cast<unsigned char>(part[at]);
            const auto second = static_cast<unsigned char>(part[at + 1]);
            if ((first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE)) {
                return std::nullopt;
            }
        }
        auto utf8 = Utf16ToUtf8(part, bigEndian);
        // A value made of a byte order mark alone passes the earlier check for empty parts and is
        // caught here.
        if (part.empty() || !utf8) {
            return std::nullopt;
        }
        values.push_back({std::move(*utf8), false, false});
    }
    return values;
}

std::optional<std::vector<Id3v2Text>> ReadId3v2OtherText(const TagLib::ID3v2::Tag& tag, const std::string& frameId) {
    return ReadId3v2OtherText(tag.frameList(TagLib::ByteVector(frameId.c_str())), tag.header()->majorVersion(),
                              frameId);
}

std::optional<std::vector<Id3v2Text>> ReadId3v2OtherText(const TagLib::ID3v2::FrameList& frames, unsigned version,
                                                         const std::string& frameId) {
    // When TagLib did parse a text frame, the ordinary reading serves. The rebuilding below is for
    // bodies it kept as UnknownFrame.
    if (FindText(frames) != nullptr) {
        return ReadId3v2Values(frames, version, frameId);
    }
    const TagLib::ByteVector id(frameId.c_str());
    for (Frame* frame : frames) {
        const auto* unknown = dynamic_cast<TagLib::ID3v2::UnknownFrame*>(frame);
        // An empty body lacks even the encoding byte, so the search goes on to the next frame.
        if (unknown == nullptr || unknown->data().isEmpty()) {
            continue;
        }
        // TagLib parses the body as a text frame's once it has a frame header around it.
        const TagLib::ByteVector body = unknown->data();
        // Builds a ten-byte header: the id, four size bytes and two flag bytes left zero so that
        // the body is read as it stands. SynchData puts seven bits into each size byte, so a body
        // of 200 bytes gives 00 00 01 48.
        TagLib::ByteVector whole = id;
        whole.append(TagLib::ID3v2::SynchData::fromUInt(body.size()));
        whole.append(TagLib::ByteVector(2, '\0'));
        whole.append(body);
        const TextIdentificationFrame text(whole);
        if (version != 4) {
            return std::vector<Id3v2Text>{ToText(text.toString(), EncodingOf(text))};
        }
        std::vector<Id3v2Text> values;
        for (const String& field : text.fieldList()) {
            values.push_back(ToText(field, EncodingOf(text)));
        }
        if (values.empty()) {
            values.push_back(ToText(String(), EncodingOf(text)));
        }
        return values;
    }
    return std::nullopt;
}

void WriteId3v2Values(TagLib::ID3v2::Tag& tag, const std::string& frameId, const std::vector<std::string>& values,
                      int version, bool preferUtf8) {
    if (values.size() <= 1 || frameId == "COMM") {
        WriteId3v2Field(tag, frameId, values.empty() ? std::string() : values.front(), version, preferUtf8);
        return;
    }
    // Adds the frame when it is missing and settles its encoding, which the loop below starts
    // from.
    WriteId3v2Field(tag, frameId, values.front(), version, preferUtf8);
    TextIdentificationFrame* frame = FindText(tag, frameId);
    if (frame == nullptr) {
        return;
    }
    // The first value set the frame's encoding; the others take that one, or Unicode
    // where a legacy frame cannot hold them.
    int encoding = EncodingOf(*frame);
    TagLib::StringList list;
    for (const std::string& value : values) {
        const auto [text, form] = Encode(value, encoding, version, preferUtf8);
        if (form != encoding) {
            // A frame has one encoding byte for all its values, so one misfit moves them all. With
            // "A" and "한" in a 2.3 Latin-1 frame, "A" is first added as Latin-1, then "한" asks for
            // UTF-16 and the list is built anew.
            encoding = form;
            list.clear();
            // Starts again from the UTF-8 originals: the entries dropped held legacy bytes as
            // characters and would read as garbage in a Unicode frame.
            for (const std::string& again : values) {
                list.append(String(again, String::UTF8));
            }
            break;
        }
        list.append(text);
    }
    frame->setTextEncoding(static_cast<String::Type>(encoding));
    frame->setText(list);
}

void WriteId3v2Field(TagLib::ID3v2::Tag& tag, const std::string& frameId, const std::string& value, int version,
                     bool preferUtf8) {
    // Used for new frames only. Text beyond ASCII starts out in Unicode there, so legacy bytes are
    // kept up just in frames that were Latin-1 before.
    const String::Type fresh = IsAscii(value) ? String::Latin1 : (version == 4 ? String::UTF8 : String::UTF16);
    if (frameId == "COMM") {
        CommentsFrame* comment = FindComment(tag);
        if (value.empty()) {
            if (comment != nullptr) {
                // removeFrame deletes the frame too, so the pointer must not be used after this.
                tag.removeFrame(comment);
            }
            return;
        }
        if (comment == nullptr) {
            comment = new CommentsFrame(fresh);
            comment->setLanguage("eng");
            // The tag owns the frame from here on, while the pointer stays good for the setters
            // below.
            tag.addFrame(comment);
        }
        const auto [text, encoding] = Encode(value, EncodingOf(*comment), version, preferUtf8);
        comment->setTextEncoding(encoding);
        comment->setText(text);
        return;
    }
    TextIdentificationFrame* frame = FindText(tag, frameId);
    if (value.empty()) {
        if (frame != nullptr) {
            tag.removeFrame(frame);
        }
        return;
    }
    if (frame == nullptr) {
        frame = new TextIdentificationFrame(TagLib::ByteVector(frameId.c_str()), fresh);
        tag.addFrame(frame);
    }
    // Passing the frame's present encoding is what lets an existing frame keep its form.
    const auto [text, encoding] = Encode(value, EncodingOf(*frame), version, preferUtf8);
    frame->setTextEncoding(encoding);
    frame->setText(text);
}

bool Id3v2PrefersUtf8(const TagLib::ID3v2::Tag& tag) {
    for (const Frame* frame : tag.frameList()) {
        if (const auto* text = dynamic_cast<const TextIdentificationFrame*>(frame)) {
            // One such frame settles it. Pure ASCII is no evidence, since DecodeLegacy gives it a
            // form of its own, so a tag with nothing else in its Latin-1 frames yields false.
            if (ToText(text->toString(), EncodingOf(*text)).utf8Bytes) {
                return true;
            }
        } else if (const auto* comment = dynamic_cast<const CommentsFrame*>(frame)) {
            if (ToText(comment->text(), EncodingOf(*comment)).utf8Bytes) {
                return true;
            }
        }
    }
    return false;
}

} // namespace sorakin::tags
