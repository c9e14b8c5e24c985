// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs an INI test scenario through our profile functions and prints each call
// with its result in the format of the recorded vectors. The driver's
// C:\iniwork\<case>.ini becomes <workDir>/<case>.ini.
//
// How the Windows calls map onto ours (there are no buffers or sizes here):
//   read  => RET "STR": STR is the whole string returned, RET its length in bytes;
//            the SIZE argument is ignored, so nothing is ever cut and the
//            <no NUL> / <untouched> / <not written by the call> markers never appear.
//   write => 1 | 0: the bool returned; a NULL value deletes the key.
//   int   => U: the int returned, printed as an unsigned 32-bit number.
//   delete => 1 | 0: whether there was a file to delete.
// String arguments are C strings to the driver, so they end at their first NUL.
// A NULL default reads as "". A NULL section or key (listing names, deleting a
// whole section) has no counterpart and prints <no equivalent>.
// The header names the code page our layer reads names in: 65001 (UTF-8, bytes
// compared as they are, ASCII letters without case).

#include <istream>
#include <string>

namespace sorakin::test {

struct ReplayOutcome {
    bool ok = false;
    std::string output;
    std::string error;
};

ReplayOutcome ReplayScenario(std::istream& scenario, const std::string& workDir);

} // namespace sorakin::test
