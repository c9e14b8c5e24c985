// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/ConversionJob.h"

#include "conversion/FileConversion.h"
#include "conversion/NamePlan.h"
#include "conversion/TreeWalk.h"
#include "jobs/JobContext.h"
#include "jobs/JobLock.h"
#include "jobs/Progress.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"
#include "platform/FolderNames.h"
#include "restore/CRestoreLog.h"
#include "text/CKakasiConverter.h"

namespace sorakin::jobs {

// Runs conversion jobs from the opening of the restore-log entry to the release of the claim.
// DropWorker and RunOpenJob both call BeginJob, hand their paths to ConvertItem, gather the
// results in a JobOutcome and pass its changed flag to EndJob, which decides whether the entry
// stays. With subfolders on, the paths are walked twice, once to count and once to convert;
// otherwise the list is taken as it stands. The caller must hold the claim beforehand, since both
// functions release it as their last step.
bool ConfirmConversion(const JobContext& job, const std::string& question) {
    if (!job.options.confirmConversion) {
        return true;
    }
    return job.ui.ShowMessageBox(question, messages::BoxButtons::YesNo) == messages::BoxAnswer::Yes;
}

namespace {

// Hands the flag back unchanged, so that a caller can report a failure and pass it on in one
// expression.
bool ReportLogWrite(const JobContext& job, bool written) {
    if (!written) {
        job.messages << messages::FillText(messages::texts::kLogWriteFailed, {job.log.WriteErrorSubject()});
        job.messages.EndLine();
    }
    return written;
}

} // namespace

bool BeginJob(const JobContext& job) {
    // What the folders held at the last job is not known to hold now.
    job.folderNames.Clear();
    // Done before BeginEntry, so the controls reflect the log as the earlier jobs left it.
    UpdateRestoreControls(job);
    return ReportLogWrite(job, job.log.BeginEntry());
}

bool EndJob(const JobContext& job, bool changed, bool stopped) {
    // A count of 0 selects the text for a finished job.
    ShowProgress(job.ui, 0, 0);
    job.folderNames.Clear();
    // Collects both log results. SyncJob stands left of the && below, so it runs even when
    // PopEntry has failed.
    bool written = true;
    if (changed) {
        UpdateRestoreControls(job);
    } else {
        // A job that changed nothing has nothing to restore, so its entry is taken out again.
        written = ReportLogWrite(job, job.log.PopEntry());
    }
    // Once a job says it has ended, its records, renames and saves are on disk.
    written = ReportLogWrite(job, SyncJob(job)) && written;
    if (job.options.noticeAfterJob) {
        job.ui.ShowNotice(stopped ? messages::texts::kConversionAborted : messages::texts::kConversionDone);
    }
    return written;
}

namespace {

// Takes one item's result into the job's; false when the job ends here.
bool TakeResult(JobOutcome& outcome, const conversion::ItemResult& item) {
    // Counted apart from the outcome: an item can have failed in one part and still be Changed.
    if (item.failed) {
        ++outcome.failedItems;
    }
    switch (item.outcome) {
    case conversion::ItemOutcome::Unchanged:
        break;
    case conversion::ItemOutcome::Changed:
        outcome.changed = true;
        break;
    // Both flags are set: the job ends, but the entry must stay so that the change can be
    // restored.
    case conversion::ItemOutcome::AbortedAfterChange:
        outcome.changed = true;
        outcome.aborted = true;
        break;
    case conversion::ItemOutcome::Aborted:
        outcome.aborted = true;
        break;
    }
    return !outcome.aborted;
}

// Converts each item of a walk, numbered against the total of the whole job.
class TreeConversion final : public conversion::ITreeVisitor {
public:
    TreeConversion(const JobContext& job, JobOutcome& outcome, std::size_t total)
        : m_job(job), m_outcome(outcome), m_total(static_cast<int>(total)) {}

    bool Item(const std::string& path, bool insideLink) override {
        // Checked before the index moves on, so the item at hand counts as left: a stop before
        // item 4 of 10 gives 3 done and 7 left.
        if (m_job.stop.IsRequested()) {
            m_outcome.stopped = true;
            return false;
        }
        ShowProgress(m_job.ui, ++m_index, m_total);
        // The altered context is needed only for a link in a job that converts tags.
        if (!insideLink || !m_job.options.convertTags) {
            return TakeResult(m_outcome, ConvertItem(m_job, path));
        }
        // A link inside a folder is renamed; the file it points to is not ours.
        conversion::ItemContext linkJob = m_job;
        linkJob.options.convertTags = false;
        return TakeResult(m_outcome, ConvertItem(linkJob, path));
    }

    bool Unreadable(const std::string& folder, int) override {
        m_job.messages.EndLine();
        m_job.messages << messages::FillText(messages::texts::kFolderUnreadable, {conversion::Displayable(folder)});
        m_job.messages.EndLine();
        // Adds a failure but leaves m_index alone, and returning true lets the walk go on.
        ++m_outcome.failedItems;
        return true;
    }

    int Done() const { return m_index; }
    int Total() const { return m_total; }

private:
    const JobContext& m_job;
    JobOutcome& m_outcome;
    int m_total;
    int m_index = 0;
};

void ConvertTrees(const JobContext& job, const std::vector<std::string>& paths, JobOutcome& outcome) {
    // A first pass counts the items, so that the progress shows "n / total"
    // without keeping the tree in memory.
    std::size_t total = 0;
    // Counts with the same flag as the walk below, so that both passes take in the same items.
    for (const std::string& path : paths) {
        total += conversion::CountItems(path, true);
    }
    TreeConversion conversion(job, outcome, total);
    for (const std::string& path : paths) {
        // A false from Item ends the remaining paths too, not just this tree.
        if (!WalkItems(path, true, conversion)) {
            break;
        }
    }
    outcome.doneItems = conversion.Done();
    outcome.leftItems = conversion.Total() - conversion.Done();
}

void ConvertEach(const JobContext& job, const std::vector<std::string>& paths, JobOutcome& outcome) {
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        if (job.stop.IsRequested()) {
            outcome.stopped = true;
            break;
        }
        ShowProgress(job.ui, i + 1, count);
        // Set before the conversion, so an item that aborts the job counts as done: an abort at
        // item 3 of 5 leaves 2.
        outcome.doneItems = i + 1;
        if (!TakeResult(outcome, ConvertItem(job, paths[static_cast<std::size_t>(i)]))) {
            break;
        }
    }
    outcome.leftItems = count - outcome.doneItems;
}

void ReportStop(const JobContext& job, const JobOutcome& outcome) {
    job.messages.EndLine();
    job.messages << messages::FillText(messages::texts::kConversionStopped,
                                       {std::to_string(outcome.doneItems), std::to_string(outcome.leftItems)});

    job.messages.EndLine();
}

} // namespace

JobOutcome DropWorker(const JobContext& job, const std::vector<std::string>& paths) {
    const text::CKakasiConverter::JobScope dictionaries(job.converter);
    JobOutcome outcome;
    job.ui.EnableMainWindow(false);
    // A failure here is only noted; the items are converted all the same.
    outcome.logWriteFailed = !BeginJob(job);
    if (job.options.convertSubFolders) {
        ConvertTrees(job, paths, outcome);
    } else {
        ConvertEach(job, paths, outcome);
    }
    if (outcome.stopped) {
        ReportStop(job, outcome);
    }
    // EndJob stands first so that it runs whatever BeginJob returned, and the earlier failure is
    // kept.
    outcome.logWriteFailed = !EndJob(job, outcome.changed, outcome.stopped) || outcome.logWriteFailed;
    job.ui.EnableMainWindow(true);
    // Given back last, once the log is synced and the window is usable again.
    job.claim.Release();
    return outcome;
}

JobOutcome RunOpenJob(const JobContext& job, const std::string& path) {
    const text::CKakasiConverter::JobScope dictionaries(job.converter);
    JobOutcome outcome;
    outcome.logWriteFailed = !BeginJob(job);
    const conversion::ItemResult item = ConvertItem(job, path);
    // AbortedAfterChange sets both changed and aborted, as in TakeResult. The item counts stay 0
    // here, since there is no list to count.
    outcome.changed =
        item.outcome == conversion::ItemOutcome::Changed || item.outcome == conversion::ItemOutcome::AbortedAfterChange;
    outcome.aborted =
        item.outcome == conversion::ItemOutcome::Aborted || item.outcome == conversion::ItemOutcome::AbortedAfterChange;
    outcome.failedItems = item.failed ? 1 : 0;
    outcome.logWriteFailed = !EndJob(job, outcome.changed) || outcome.logWriteFailed;
    job.claim.Release();
    return outcome;
}

} // namespace sorakin::jobs
