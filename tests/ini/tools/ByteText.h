// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Byte strings printed the way the INI vectors print them: "..." with the
// escapes \r \n \t \\ \" \0 \xHH, runs of 16 or more equal bytes as "x"*N,
// parts joined by '+'.

#include <string>
#include <string_view>

namespace sorakin::test {

std::string FormatBytes(std::string_view bytes);

} // namespace sorakin::test
