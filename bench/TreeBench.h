// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A music library as a tree: artist folders holding album folders holding
// files, all with Japanese names, converted by sorakin-cli convert --recursive
// in a process of its own (wall time and peak resident memory).

#include <cstddef>
#include <string>
#include <vector>

#include "CliMemoryBench.h"

namespace sorakin::bench {

struct TreeShape {
    std::size_t artists = 100;
    std::size_t albumsPerArtist = 100;
    std::size_t filesPerAlbum = 10;

    std::size_t Files() const { return artists * albumsPerArtist * filesPerAlbum; }
    std::size_t Folders() const { return artists + artists * albumsPerArtist; }
};

// Makes the tree in root (which must exist) with names taken in turn from
// names; returns the number of items a recursive job on root converts (every
// file and folder, root included).
std::size_t MakeLibraryTree(const std::string& root, const std::vector<std::string>& names, const TreeShape& shape);

// sorakin-cli --start-folder=START convert --yes --no-tags --romaji --recursive
// -- ROOT. Clean when it exits 0 and announces expectedItems items.
CliRun RunCliTreeConversion(const std::string& cliPath, const std::string& startFolder, const std::string& root,
                            std::size_t expectedItems, const std::string& outputPath);

} // namespace sorakin::bench
