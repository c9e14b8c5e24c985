// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Jobs through the core as the program runs them: the drop worker over a list
// of paths, the restore worker over the newest entry, and the no-replace rename
// they are built on, each timed and checked for a clean run.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::app {
class CApplication;
}

namespace sorakin::bench {

class BenchUserInterface;

struct JobRun {
    double seconds = 0;
    std::size_t items = 0;
    bool clean = false;  // no abort, no failed item, no failure box, entry kept
    std::string problem; // when not clean
    double MicrosPerItem() const { return items == 0 ? 0 : seconds * 1e6 / static_cast<double>(items); }
};

std::vector<std::string> PathsIn(const std::string& folder, const std::vector<std::string>& names);

// DropWorker over paths (the job claim taken first, as the front ends do).
JobRun RunConversionJob(app::CApplication& app, BenchUserInterface& ui, const std::vector<std::string>& paths);
// RestoreThreadProc on the newest entry, which holds `records` records.
JobRun RunRestoreJob(app::CApplication& app, BenchUserInterface& ui, std::size_t records);

// Cost of one no-replace rename in folder: each of from[i] is renamed to to[i]
// and back, rounds times; the fastest pass counts. Items whose names are equal
// are left out. Microseconds per rename; negative when a rename failed.
double MeasureRename(const std::string& folder, const std::vector<std::string>& from,
                     const std::vector<std::string>& to, int rounds);

// Whether the folder holds exactly these names (a restore gave everything back).
bool HoldsExactly(const std::string& folder, const std::vector<std::string>& sortedNames);

} // namespace sorakin::bench
