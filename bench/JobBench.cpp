// SPDX-License-Identifier: GPL-2.0-or-later
#include "JobBench.h"

#include "BenchClock.h"
#include "BenchFolder.h"
#include "BenchUserInterface.h"
#include "app/CApplication.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <limits>

namespace sorakin::bench {

namespace {

// Runs conversion and restore jobs inside this process and times them, and measures bare renames
// to set beside them. Each job is claimed before the clock starts, then judged by its outcome and
// by whether the interface's count of failure boxes has moved since the job began. That count is
// compared with an earlier reading, so a box from a previous job is not blamed on this one.
std::string FailureNote(BenchUserInterface& ui, std::size_t boxesBefore) {
    if (ui.FailureBoxes() == boxesBefore) {
        return std::string();
    }
    return "; failure box: " + ui.LastFailureText();
}

} // namespace

std::vector<std::string> PathsIn(const std::string& folder, const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        paths.push_back(folder + "/" + name);
    }
    return paths;
}

JobRun RunConversionJob(app::CApplication& app, BenchUserInterface& ui, const std::vector<std::string>& paths) {
    JobRun run;
    run.items = paths.size();
    const std::size_t boxes = ui.FailureBoxes();
    app.ClaimJob();
    BenchClock clock;
    // Called directly, so the job runs on this thread and the clock covers it up to its return.
    const jobs::JobOutcome outcome = DropWorker(app.Job(), paths);
    run.seconds = clock.Seconds();
    // A job that reports no change is not clean, even if nothing failed.
    run.clean = outcome.changed && !outcome.aborted && outcome.failedItems == 0 && ui.FailureBoxes() == boxes;
    if (!run.clean) {
        run.problem = "conversion job: changed " + std::to_string(outcome.changed) + ", aborted " +
                      std::to_string(outcome.aborted) + ", failed items " + std::to_string(outcome.failedItems) +
                      FailureNote(ui, boxes);
    }
    return run;
}

JobRun RunRestoreJob(app::CApplication& app, BenchUserInterface& ui, std::size_t records) {
    JobRun run;
    // Taken from the caller as it is; the outcome is not checked against this number.
    run.items = records;
    const std::size_t boxes = ui.FailureBoxes();
    app.ClaimJob();
    BenchClock clock;
    const jobs::RestoreOutcome outcome = RestoreThreadProc(app.Job());
    run.seconds = clock.Seconds();
    run.clean = outcome.ran && !outcome.aborted && outcome.failedRecords == 0 && ui.FailureBoxes() == boxes;
    if (!run.clean) {
        run.problem = "restore job: ran " + std::to_string(outcome.ran) + ", aborted " +
                      std::to_string(outcome.aborted) + ", failed records " + std::to_string(outcome.failedRecords) +
                      FailureNote(ui, boxes);
    }
    return run;
}

double MeasureRename(const std::string& folder, const std::vector<std::string>& from,
                     const std::vector<std::string>& to, int rounds) {
    const std::string prefix = folder + "/";
    std::size_t renamed = 0;
    // Both lists must have the same length, as to is indexed by the size of from. Pairs with equal
    // names are never renamed and so do not count: if 900 of 1000 differ and a pass takes 9 ms,
    // the result is 10 microseconds.
    for (std::size_t i = 0; i < from.size(); ++i) {
        renamed += from[i] != to[i] ? 1 : 0;
    }
    if (renamed == 0) {
        return -1;
    }
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        // Each round renames there and back, so every round starts from the same names and the
        // folder ends as it began. The faster direction counts.
        for (const auto* pair : {&from, &to}) {
            const std::vector<std::string>& source = *pair;
            const std::vector<std::string>& target = pair == &from ? to : from;
            BenchClock clock;
            for (std::size_t i = 0; i < source.size(); ++i) {
                if (source[i] == target[i]) {
                    continue;
                }
                // The paths are put together per item, as the rename in a job does.
                if (platform::RenameNoReplace(prefix + source[i], prefix + target[i]) != platform::RenameResult::Ok) {
                    // Leaves at once, with the folder partly renamed; after -1 the caller cannot
                    // rely on either set of names being there.
                    return -1;
                }
            }
            best = std::min(best, clock.Seconds());
        }
    }
    return best * 1e6 / static_cast<double>(renamed);
}

bool HoldsExactly(const std::string& folder, const std::vector<std::string>& sortedNames) {
    // Order matters as well as content, so sortedNames must be sorted the way ListNames returns
    // its names.
    return ListNames(folder) == sortedNames;
}

} // namespace sorakin::bench
