// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Figure g: the text tags of many small MP3 files converted in one job, through
// the tag library the program loads, every saved field recorded in the log.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::app {
class CApplication;
}

namespace sorakin::bench {

class BenchUserInterface;

struct TagRun {
    double microsPerFile = 0;
    std::size_t files = 0;
    std::size_t fieldsChanged = 0;
    double restoreMicrosPerRecord = 0;
    bool clean = false;
    std::string problem;
};

// Converts the tags of each path (tags on) inside one log entry, then restores
// the entry; rounds times, the fastest counts. The first path as the first
// conversion left it is copied to keepConverted (for the floor of TagFloor.h).
TagRun MeasureTags(app::CApplication& app, BenchUserInterface& ui, const std::vector<std::string>& paths, int rounds,
                   const std::string& keepConverted);

} // namespace sorakin::bench
