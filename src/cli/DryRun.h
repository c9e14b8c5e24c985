// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// convert --dry-run: the new name of each path, as the job would give it,
// without renaming anything or writing the log.

#include <string>
#include <vector>

namespace sorakin::conversion {
struct ItemContext;
}

namespace sorakin::cli {

// Writes a header line, the changed tags and a name line per item to the
// message stream (with --recursive, every item inside the folders given). The
// names that earlier paths would take or give up count for the clash suffixes
// of later ones. Returns the number of items the job could not rename.
int PreviewConversion(const conversion::ItemContext& job, const std::vector<std::string>& paths);

} // namespace sorakin::cli
