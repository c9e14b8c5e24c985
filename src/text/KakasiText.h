// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What KAKASI may be given. It reads ASCII, JIS X 0201 katakana and JIS X 0208;
// other CP932 characters (NEC and IBM extensions, user-defined characters) come
// back as "??" or as raw escape sequences, box drawing as "??", and control
// characters switch its decoder's state. Such characters, like those CP932
// cannot hold at all, pass through unchanged in place.

#include <string_view>
#include <vector>

#include "platform/Cp932.h"

namespace sorakin::text {

// Whether KAKASI reads this one CP932 character (one or two bytes) as text.
bool IsKakasiReadable(std::string_view cp932Character);

// Cuts UTF-8 text into maximal runs KAKASI can read (representable, with their
// CP932 bytes) and runs that must pass it by; joining the runs gives the input.
// Characters that JIS X 0208 maps apart from CP932 (WAVE DASH U+301C, MINUS SIGN
// U+2212, EM DASH U+2014, ...) are readable, with the CP932 code of their twin.
std::vector<platform::Cp932Run> SplitKakasiRuns(std::string_view utf8);

} // namespace sorakin::text
