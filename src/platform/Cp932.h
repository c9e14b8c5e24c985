#pragma once
// CP932 (Windows Shift_JIS) <-> UTF-8, on glibc iconv.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::platform {

// A stretch of UTF-8 text that CP932 can hold (representable) or cannot.
struct Cp932Run {
    std::string utf8;
    bool representable = false;
};

bool IsValidUtf8(std::string_view text);

// Whole-text conversions; nullopt when some character does not convert.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// Cuts UTF-8 text into maximal runs that CP932 can hold and runs it cannot,
// in order; joining the runs' text gives the input back. Invalid UTF-8 bytes
// land in runs that are not representable.
std::vector<Cp932Run> SplitCp932Runs(std::string_view utf8);

} // namespace sorakin::platform
