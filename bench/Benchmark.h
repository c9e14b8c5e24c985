// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One run of the speed benchmark: a fixed corpus, every figure in turn (each the
// fastest of several runs, taken in turn with the figures it is compared with)
// and one table with the targets' verdicts.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "BenchUserInterface.h"
#include "NameCorpus.h"
#include "ResultTable.h"

namespace sorakin::bench {

struct BenchSizes {
    std::size_t smallJob = 1000;
    std::size_t largeJob = 10000;
    std::size_t logEntries = 100;
    std::size_t logRecordsPerEntry = 1000;
    std::size_t pageSmall = 10000;
    std::size_t pageLarge = 1000000;
    std::size_t tagFiles = 1000;
    std::size_t cliItems = 100000;
    // The library tree: this many artists of 100 albums of 10 files.
    std::size_t treeArtists = 100;
    // Each figure is the fastest of this many runs (the machine is shared).
    int rounds = 7;
    int windowDrops = 2;
};

// Small sizes, to try the benchmark out (the figures mean little).
BenchSizes QuickSizes();

class Benchmark {
public:
    Benchmark(const BenchSizes& sizes, bool withWindow);
    ~Benchmark();
    Benchmark(const Benchmark&) = delete;
    Benchmark& operator=(const Benchmark&) = delete;

    // Prints the table; 0 when every target holds, 1 when one is missed, 2
    // when a run could not be made as planned.
    int Run();

private:
    struct CoreApp;

    bool Converter();
    bool Jobs();
    bool Page();
    bool Tags();
    // One pair of rows of figure g: copies of the fixture, named track0001.<extension>, ...
    bool TagRows(const std::string& fixture, const std::string& extension, const std::string& kind);
    bool CommandLine(const std::string& cli);
    bool Tree(const std::string& cli);
    bool Window(const std::string& gui);

    BenchSizes m_sizes;
    bool m_withWindow;
    BenchFolder m_scratch;
    BenchUserInterface m_ui;
    std::string m_coreStart;
    std::string m_cliPath;
    std::unique_ptr<CoreApp> m_core;
    std::vector<CorpusItem> m_corpus;
    std::vector<std::string> m_names;
    std::vector<std::string> m_converted;
    ResultTable m_table;
    // Figures the later ones are compared with.
    double m_c10Micros = 0;
    double m_wholeMicros = 0;
    double m_largeCliMicros = 0; // per file, the flat sorakin-cli job of the memory figure
};

} // namespace sorakin::bench
