// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rename that never replaces, for file systems without RENAME_NOREPLACE.
// Separate so that tests can run it where the fast path would be taken. Like
// RenameNoReplace, both work on paths longer than PATH_MAX.

#include <string>

#include "platform/FileSystem.h"

namespace sorakin::platform::detail {

// Files: link() then unlink(), or a claimed placeholder where hard links are not
// supported; folders: a claimed placeholder folder.
RenameResult RenameNoReplaceFallback(const std::string& from, const std::string& to, int* errorCode);

// The placeholder way for a file, used where link() is not supported.
RenameResult RenameFileViaPlaceholder(const std::string& from, const std::string& to, int* errorCode);

} // namespace sorakin::platform::detail
