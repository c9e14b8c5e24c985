// SPDX-License-Identifier: GPL-2.0-or-later
#include "TagBench.h"

#include "BenchClock.h"
#include "BenchUserInterface.h"
#include "JobBench.h"
#include "app/CApplication.h"
#include "conversion/TagConversion.h"
#include "jobs/ConversionJob.h"
#include "text/CKakasiConverter.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace sorakin::bench {

// Times the tag conversion of all paths as one claimed job, then has RunRestoreJob put the old
// tags back, so that the next round finds the same work again. The first round that is not clean
// ends the run, and the times mean something only when clean is true. convertTags is on during the
// rounds and ends up false whatever it was before.
TagRun MeasureTags(app::CApplication& app, BenchUserInterface& ui, const std::vector<std::string>& paths, int rounds,
                   const std::string& keepConverted) {
    TagRun run;
    run.files = paths.size();
    if (!app.tagLibrary.IsLoaded()) {
        run.problem = "the tag library is not loaded";
        return run;
    }
    app.options.convertTags = true;
    double best = std::numeric_limits<double>::max();
    double bestRestore = std::numeric_limits<double>::max();
    run.clean = true;
    for (int round = 0; round < rounds && run.clean; ++round) {
        // Counted per round, so that only boxes raised during this conversion make it unclean.
        const std::size_t boxes = ui.FailureBoxes();
        app.ClaimJob();
        BenchClock clock;
        // As a conversion job of the program holds it (DropWorker).
        const text::CKakasiConverter::JobScope dictionaries(app.converter);
        BeginJob(app.Job());
        std::size_t fields = 0;
        bool failed = false;
        for (const std::string& path : paths) {
            bool error = false;
            const conversion::TagResult tags = ConvertFileTags(app.Job(), path, &error);
            failed = failed || tags.save == conversion::TagSave::SaveFailed ||
                     tags.save == conversion::TagSave::Aborted || error;
            fields += static_cast<std::size_t>(tags.changedFields);
        }
        EndJob(app.Job(), fields > 0);
        app.ReleaseJob();
        best = std::min(best, clock.Seconds());
        run.fieldsChanged = fields;
        // The copy has to be taken before the restore below undoes the conversion, and after the
        // clock was read so that it is not timed.
        if (round == 0 && !paths.empty()) {
            std::filesystem::copy_file(paths.front(), keepConverted, std::filesystem::copy_options::overwrite_existing);
        }
        // No changed field counts as a failure too, as there would be nothing to measure or
        // restore.
        if (failed || fields == 0 || ui.FailureBoxes() != boxes) {
            run.clean = false;
            run.problem = "tag conversion: " + std::to_string(fields) + " fields changed, failures " +
                          std::to_string(failed) + ", " + ui.LastFailureText();
            break;
        }
        // Each changed field is expected to have left one record in the entry.
        const JobRun restore = RunRestoreJob(app, ui, fields);
        if (!restore.clean) {
            run.clean = false;
            run.problem = restore.problem;
            break;
        }
        // Kept apart from best, so the two figures may come from different rounds.
        bestRestore = std::min(bestRestore, restore.seconds);
    }
    app.options.convertTags = false;
    run.microsPerFile = best * 1e6 / static_cast<double>(paths.size());
    run.restoreMicrosPerRecord =
        run.fieldsChanged == 0 ? 0 : bestRestore * 1e6 / static_cast<double>(run.fieldsChanged);
    return run;
}

} // namespace sorakin::bench
