// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The folders that hold only the program's own files (the start folder and
// what is in it) are made private, as the XDG base-directory rules ask: every
// folder this creates is 0700. A folder that is there already keeps its mode.

#include <string>

namespace sorakin::platform {

// Creates path and every missing folder above it, each with mode 0700. true
// when path is a folder at the end; false (errno set) when one cannot be made
// or something else is in the way.
bool CreatePrivateFolders(const std::string& path);

} // namespace sorakin::platform
