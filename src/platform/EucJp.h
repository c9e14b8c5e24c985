// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// EUC-JP -> UTF-8, on glibc iconv, for the dictionaries written in EUC-JP
// (ENAMDICT). Safe to call from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace sorakin::platform {

// nullopt when some bytes are no EUC-JP character (or the text ends inside one).
std::optional<std::string> EucJpToUtf8(std::string_view eucJp);

} // namespace sorakin::platform
