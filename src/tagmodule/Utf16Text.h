// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// UTF-8 <-> UTF-16 for ID3v2 frames (text encodings 1 and 2).

#include <optional>
#include <string>
#include <string_view>

namespace sorakin::tags {

// UTF-16 bytes, little or big endian, without a byte order mark.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);
// nullopt for bytes that are no UTF-16 (odd length, lone surrogates).
std::optional<std::string> Utf16ToUtf8(std::string_view utf16, bool bigEndian);

} // namespace sorakin::tags
