// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A path's folder, and getting a folder's entries onto the disk.

#include <string>

namespace sorakin::platform {

// The folder that holds path ("/a/b" gives "/a", "b" gives ".").
std::string FolderOf(const std::string& path);

// fsync of the folder, so that the names created, renamed or removed in it
// survive a power cut.
bool SyncFolder(const std::string& folder);

} // namespace sorakin::platform
