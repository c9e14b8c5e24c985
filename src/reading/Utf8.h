// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading and writing one UTF-8 character at a time, and the plain text
// helpers the readings share.

#include <string>
#include <string_view>
#include <vector>

namespace sorakin::reading {

// Decodes the UTF-8 character at text[pos], moving pos past it; a byte that
// does not start a valid character is taken alone (as 0xFFFD).
char32_t NextCodePoint(std::string_view text, size_t& pos);

void AppendUtf8(std::string& out, char32_t value);

// The words of a text that spaces set apart (no empty ones).
std::vector<std::string_view> SplitOnSpaces(std::string_view text);

// Every byte below 0x80: Latin letters, digits, marks and blanks only.
bool IsAscii(std::string_view text);

} // namespace sorakin::reading
