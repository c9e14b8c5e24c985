// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading and writing one UTF-8 character at a time.

#include <string>
#include <string_view>

namespace sorakin::reading {

// Decodes the UTF-8 character at text[pos], moving pos past it; a byte that
// does not start a valid character is taken alone (as 0xFFFD).
char32_t NextCodePoint(std::string_view text, size_t& pos);

void AppendUtf8(std::string& out, char32_t value);

} // namespace sorakin::reading
