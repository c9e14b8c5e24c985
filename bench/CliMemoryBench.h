#pragma once
// The command-line program on a large job, in a process of its own: its peak
// resident memory and wall time, and whether it converted every item.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::bench {

struct CliRun {
    std::size_t items = 0;
    double seconds = 0;
    double peakMiB = 0;
    std::size_t argumentBytes = 0; // the command line the kernel had to take
    bool clean = false;
    std::string problem;
};

// sorakin-cli --start-folder=START convert --yes --no-tags --romaji -- NAME...,
// run inside itemFolder with the names given relative to it (a command line of
// 100,000 absolute paths would pass what the kernel takes). Its output goes to
// outputPath.
CliRun RunCliConversion(const std::string& cliPath, const std::string& startFolder, const std::string& itemFolder,
                        const std::vector<std::string>& names, const std::string& outputPath);

} // namespace sorakin::bench
