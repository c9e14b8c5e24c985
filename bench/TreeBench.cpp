// SPDX-License-Identifier: GPL-2.0-or-later
#include "TreeBench.h"

#include <filesystem>
#include <fstream>

#include "ChildRun.h"
#include "CliMemoryBench.h"

namespace sorakin::bench {

// Builds a library tree of empty files and measures the command-line program converting it
// recursively in a child process. The item count returned by the tree builder is what the
// conversion run expects: the run is clean only when the child exits with 0 and its output
// announces exactly that many items. One running counter hands out the names for folders and files
// alike and wraps at the end of the list, so names must hold at least one entry.
std::size_t MakeLibraryTree(const std::string& root, const std::vector<std::string>& names, const TreeShape& shape) {
    std::size_t next = 0;
    // Names are distinct within each folder: a window of the corpus per folder.
    auto name = [&names, &next] { return names[next++ % names.size()]; };
    for (std::size_t a = 0; a < shape.artists; ++a) {
        const std::string artist = root + "/" + name();
        std::filesystem::create_directory(artist);
        for (std::size_t b = 0; b < shape.albumsPerArtist; ++b) {
            const std::string album = artist + "/" + name();
            std::filesystem::create_directory(album);
            for (std::size_t f = 0; f < shape.filesPerAlbum; ++f) {
                // The temporary stream creates the file and closes it at once, leaving it empty;
                // only names are converted, as the run passes --no-tags.
                std::ofstream(album + "/" + name());
            }
        }
    }
    // Worked out from the shape, not counted on disk: the default shape gives 100000 files + 10100
    // folders + 1 for root = 110101.
    return shape.Files() + shape.Folders() + 1;
}

CliRun RunCliTreeConversion(const std::string& cliPath, const std::string& startFolder, const std::string& root,
                            std::size_t expectedItems, const std::string& outputPath) {
    CliRun run;
    run.items = expectedItems;
    const std::vector<std::string> argv{cliPath,    "--language=ja", "--start-folder=" + startFolder,
                                        "convert",  "--yes",         "--no-tags",
                                        "--romaji", "--recursive",   "--",
                                        root};
    const std::string errorPath = outputPath + ".err";
    const ChildResult child = RunChildMeasured(cliPath, argv, std::string(), outputPath, errorPath);
    run.seconds = child.seconds;
    run.peakMiB = static_cast<double>(child.maxRssKiB) / 1024.0;
    // A child that never started has no output of its own to count, so the headers stay 0.
    const std::size_t headers = child.started ? CountHeaders(outputPath) : 0;
    run.clean = child.started && child.exitCode == 0 && headers == expectedItems;
    if (!run.clean) {
        run.problem =
            "sorakin-cli --recursive: " + (child.started ? "exit " + std::to_string(child.exitCode) : child.error) +
            ", " + std::to_string(headers) + " of " + std::to_string(expectedItems) + " items announced";
    }
    return run;
}

} // namespace sorakin::bench
