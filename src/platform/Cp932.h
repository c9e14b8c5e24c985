// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// CP932 (Windows Shift_JIS) <-> UTF-8, on glibc iconv. Safe to call from any
// thread (each thread keeps its own conversion handles).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::platform {

// A stretch of UTF-8 text that CP932 can hold (representable) or cannot.
struct Cp932Run {
    std::string utf8;
    bool representable = false;
    // The run in CP932; filled for representable runs only.
    std::string cp932;
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Whole-text conversions; nullopt when some character does not convert.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// Cuts UTF-8 text into maximal runs that CP932 can hold and runs it cannot,
// in order; joining the runs' text gives the input back. A character counts as
// representable only when UTF-8 -> CP932 -> UTF-8 gives it back unchanged (so
// WAVE DASH U+301C, which CP932 turns into FULLWIDTH TILDE, is not). Invalid
// UTF-8 bytes and NUL land in runs that are not representable.
std::vector<Cp932Run> SplitCp932Runs(std::string_view utf8);

} // namespace sorakin::platform
