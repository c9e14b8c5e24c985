// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command-line program on a large job, in a process of its own: its peak
// resident memory and wall time, and whether it converted every item; and a
// whole job timed as the user meets it, from the program's start to its exit.

#include <cstddef>
#include <string>
#include <vector>

#include "NameCorpus.h"

namespace sorakin::bench {

struct CliRun {
    std::size_t items = 0;
    double seconds = 0;
    double peakMiB = 0;
    std::size_t argumentBytes = 0; // the command line the kernel had to take
    bool clean = false;
    std::string problem;
};

// Items a job announced on its output ("[変換]" header lines).
std::size_t CountHeaders(const std::string& outputPath);

// sorakin-cli --start-folder=START convert --yes --no-tags --romaji -- NAME...,
// run inside itemFolder with the names given relative to it (a command line of
// 100,000 absolute paths would pass what the kernel takes). Its output goes to
// outputPath.
CliRun RunCliConversion(const std::string& cliPath, const std::string& startFolder, const std::string& itemFolder,
                        const std::vector<std::string>& names, const std::string& outputPath);

// One whole sorakin-cli --start-folder=START convert --yes --no-tags --romaji
// [--sync] -- NAME... : start-up, the job with its output going to a file, exit,
// timed from the spawn to the end of the process (started straight from this
// process; no memory figure). folder is emptied and gets fresh items and a
// fresh start folder (an empty log), so that every call does the same work.
// Clean when the program exits 0, announces every item and leaves exactly
// sortedConverted (sorted) in the items' folder.
CliRun TimeCliJob(const std::string& cliPath, const std::string& folder, const std::vector<CorpusItem>& items,
                  const std::vector<std::string>& sortedConverted, bool syncEachChange);

} // namespace sorakin::bench
