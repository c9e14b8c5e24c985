// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether many paths exist, looked up together: where a folder holds many of
// them, its names are read once instead of looking at each path by itself.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::platform {

// For each path, whether it exists as PathExists says (a link counts as
// itself, followed or not). A name missing from its folder's list is looked
// at by itself before it is called missing.
std::vector<bool> PathsExist(const std::vector<std::string>& paths);

} // namespace sorakin::platform
