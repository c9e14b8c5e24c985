// SPDX-License-Identifier: GPL-2.0-or-later
#include "PageBench.h"

#include "BenchClock.h"
#include "messages/CBaseDebug.h"
#include "messages/CMessagePage.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace sorakin::bench {

// Times the writing of lines through a CBaseDebug stream into a new page, then checks the page's
// line count. names must not be empty and lines must be above zero, since both serve as divisors.
PageRun MeasurePage(const std::vector<std::string>& names, std::size_t lines) {
    PageRun run;
    run.lines = lines;
    double best = std::numeric_limits<double>::max();
    {
        // Declared before messages, which gets its raw pointer, so the page is destroyed after the
        // stream.
        auto page = std::make_unique<messages::CMessagePage>();
        messages::CBaseDebug messages(page.get());
        BenchClock clock;
        for (std::size_t i = 0; i < lines; ++i) {
            const std::string& name = names[i % names.size()];
            if (i % 2 == 0) {
                messages << "[変換]/home/user/Music/" << name;
            } else {
                messages << "\t名前：" << name << " -> " << names[(i + 7) % names.size()];
            }
            messages.EndLine();
        }
        best = std::min(best, clock.Seconds());
        run.complete = page->LineCount() == lines;
        run.pageBytes = page->TextSize();
    }
    run.microsPerLine = best * 1e6 / static_cast<double>(lines);
    return run;
}

} // namespace sorakin::bench
