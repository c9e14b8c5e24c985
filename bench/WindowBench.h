// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Figure h, run in a process of its own (sorakin_bench_gui): drops on the
// desktop program's main window, each list of paths one drop.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::bench {

struct WindowDrop {
    std::size_t items = 0;
    double seconds = 0;
    std::size_t pageLines = 0; // lines the drop added to the page
    std::string status;        // the status-bar text at the end
    double MicrosPerItem() const { return items == 0 ? 0 : seconds * 1e6 / static_cast<double>(items); }
};

struct WindowRun {
    std::vector<WindowDrop> drops;
    // The list before a conversion: its rows, the time to its first paint and
    // to a paint scrolled to the end.
    std::size_t previewRows = 0;
    double previewSeconds = 0;
    double previewScrollSeconds = 0;
    double peakMiB = 0;
    bool clean = false;
    std::string problem;
};

// Writes startFolder/sorakin.ini (information window shown, romaji, tags off,
// no question, no notice) and one list file per drop, then runs the program.
WindowRun RunWindowDrops(const std::string& guiPath, const std::string& startFolder,
                         const std::vector<std::vector<std::string>>& drops, const std::string& scratch);

} // namespace sorakin::bench
