// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text of the legacy fields (ID3v1, ID3v2 frames marked Latin-1, RIFF INFO):
// bytes as Japanese Windows wrote them, CP932, read and written back so that a
// value read and set again gives the same bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorakin::tags {

enum class LegacyForm { Ascii, Cp932, Utf8, Latin1 };

struct LegacyValue {
    std::string utf8;
    LegacyForm form = LegacyForm::Ascii;
};

// UTF-8 where the bytes are valid UTF-8 (as Linux tools write them), else CP932,
// else Latin-1. When the bytes fill a fixed-size field (filled), a lead byte
// left alone at the end, a character its writer cut in half, is shown as the
// character RawByteText gives for it, so that the value set back restores it.
LegacyValue DecodeLegacy(std::string_view bytes, bool filled = false);

// A byte 0x80-0xFF that is no character of the text, as a character of the
// private use area (U+F780-U+F7FF), which CP932 does not hold.
std::string RawByteText(unsigned char byte);

// Bytes that DecodeLegacy reads back as exactly this text: CP932 where it fits
// (UTF-8 first when preferUtf8), else Latin-1, else (when allowUtf8) UTF-8;
// nullopt when no form holds it.
std::optional<std::string> EncodeLegacy(std::string_view utf8, bool preferUtf8, bool allowUtf8 = true);

// As EncodeLegacy, for a field of maxBytes: the text is cut after its last whole
// character that fits (an ID3v1 field holds 30 bytes). A RawByteText character
// at the end of the text gives its byte back where it is the field's last byte,
// and is dropped elsewhere.
std::optional<std::string> EncodeLegacyCut(std::string_view utf8, bool preferUtf8, std::size_t maxBytes);

// The bytes up to the first NUL.
std::string_view UpToNul(std::string_view bytes);

} // namespace sorakin::tags
