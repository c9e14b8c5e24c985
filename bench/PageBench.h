// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Figure f: lines written through the message stream into the page model, as a
// job writes them (a header with the path, a detail line with old and new name).

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::bench {

struct PageRun {
    double microsPerLine = 0;
    std::size_t lines = 0;
    std::size_t pageBytes = 0;
    bool complete = false; // the page holds every line
};

// One fresh page of `lines` lines.
PageRun MeasurePage(const std::vector<std::string>& names, std::size_t lines);

} // namespace sorakin::bench
