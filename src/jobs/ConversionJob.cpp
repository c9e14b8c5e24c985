#include "jobs/ConversionJob.h"

#include "conversion/FileConversion.h"
#include "jobs/JobContext.h"
#include "jobs/JobLock.h"
#include "jobs/Progress.h"
#include "messages/CBaseDebug.h"
#include "messages/UserInterface.h"
#include "restore/CRestoreLog.h"

namespace sorakin {

bool ConfirmConversion(const JobContext& job, const std::string& question) {
    if (!job.options.confirmConversion) {
        return true;
    }
    return job.ui.ShowMessageBox(question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void BeginJob(const JobContext& job) {
    UpdateRestoreControls(job);
    job.log.BeginEntry();
}

void EndJob(const JobContext& job, bool changed) {
    ShowProgress(job.ui, 0, 0);
    if (changed) {
        UpdateRestoreControls(job);
    } else {
        job.log.PopEntry();
    }
    // Once a job says it has ended, its records, renames and saves are on disk.
    if (!SyncJob(job)) {
        job.messages << CRestoreLog::kWriteErrorLine << job.log.Path();
        job.messages.EndLine();
    }
    if (job.options.noticeAfterJob) {
        job.ui.ShowNotice("変換処理が完了しました。");
    }
}

JobOutcome DropWorker(const JobContext& job, const std::vector<std::string>& paths) {
    JobOutcome outcome;
    job.ui.EnableMainWindow(false);
    BeginJob(job);
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count && !outcome.aborted; ++i) {
        ShowProgress(job.ui, i + 1, count);
        const ItemResult item = ConvertItem(job, paths[static_cast<std::size_t>(i)]);
        if (item.failed) {
            ++outcome.failedItems;
        }
        switch (item.outcome) {
        case ItemOutcome::Unchanged:
            break;
        case ItemOutcome::Changed:
            outcome.changed = true;
            break;
        case ItemOutcome::AbortedAfterChange:
            outcome.changed = true;
            outcome.aborted = true;
            break;
        case ItemOutcome::Aborted:
            outcome.aborted = true;
            break;
        }
    }
    EndJob(job, outcome.changed);
    job.ui.EnableMainWindow(true);
    job.claim.Release();
    return outcome;
}

JobOutcome RunOpenJob(const JobContext& job, const std::string& path) {
    JobOutcome outcome;
    BeginJob(job);
    const ItemResult item = ConvertItem(job, path);
    outcome.changed = item.outcome == ItemOutcome::Changed || item.outcome == ItemOutcome::AbortedAfterChange;
    outcome.aborted = item.outcome == ItemOutcome::Aborted || item.outcome == ItemOutcome::AbortedAfterChange;
    outcome.failedItems = item.failed ? 1 : 0;
    EndJob(job, outcome.changed);
    job.claim.Release();
    return outcome;
}

} // namespace sorakin
