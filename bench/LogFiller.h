// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A restore log as years of use leave it: many entries of renames and tag
// changes, written straight into the file in the form the program writes.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::bench {

// Writes logPath with `entries` entries of recordsPerEntry records each, their
// paths and names taken from names in turn. false when the file cannot be written.
bool WriteFilledLog(const std::string& logPath, const std::vector<std::string>& names, std::size_t entries,
                    std::size_t recordsPerEntry);

} // namespace sorakin::bench
