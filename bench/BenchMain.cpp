// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin_bench: the speed benchmark (scripts/bench runs it). Makes a fixed
// corpus of Japanese names, measures every figure in one run and prints one
// table with the targets' verdicts. Exit status 0 when every target holds, 1
// when one fails, 2 when a run could not be made as planned.
//
// Usage: sorakin_bench [--quick] [--no-window]
//   --quick      small sizes, to try the benchmark out (the figures mean little)
//   --no-window  leave out figure h (the desktop program)

#include <iostream>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Benchmark.h"
#include "ChildRun.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == sorakin::bench::kMeasureChildOption) {
        return sorakin::bench::RunMeasuringChild(std::vector<std::string>(argv + 2, argv + argc));
    }
    sorakin::bench::BenchSizes sizes;
    bool withWindow = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") {
            sizes = sorakin::bench::QuickSizes();
        } else if (arg == "--no-window") {
            withWindow = false;
        } else {
            std::cerr << "usage: sorakin_bench [--quick] [--no-window]\n";
            return 2;
        }
    }
    sorakin::bench::BenchClock clock;
    sorakin::bench::Benchmark benchmark(sizes, withWindow);
    const int status = benchmark.Run();
    std::cout << "Run time: " << sorakin::bench::Fixed(clock.Seconds(), 0) << " s\n";
    return status;
}
