// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The floor of figure g: TagLib alone, with nothing of ours around it, opening
// each file, setting the fields our conversion changed to the values it gave
// them, and saving. Ours does that and more (the value conversion, a record per
// field, the save journal), so the two together say what all of that costs.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::bench {

struct TagFloorRun {
    double microsPerFile = 0;
    std::size_t fieldsPerFile = 0;
    bool clean = false;
    std::string problem;
};

// original: the file paths are copies of, copied over them again before each
// round; converted: the same file as our conversion left it. Each path gets the
// fields that differ. rounds times, the fastest counts.
TagFloorRun MeasureTagFloor(const std::string& original, const std::string& converted,
                            const std::vector<std::string>& paths, int rounds);

} // namespace sorakin::bench
