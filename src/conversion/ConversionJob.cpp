/*
 * Runs a conversion over a list of paths or a single one and brackets it with an entry in the
 * restore log. BeginJob opens the entry, the result codes of ConvertItem decide whether anything
 * changed, and EndJob keeps or pops the entry accordingly before it syncs the job. ReleaseJob
 * comes last, after EndJob.
 */
#include "conversion/ConversionJob.h"

#include "app/CApplication.h"
#include "app/Commands.h"
#include "app/UserInterface.h"
#include "conversion/FileConversion.h"
#include "messages/CBaseDebug.h"

#include <cstdio>

namespace sorakin {

bool ConfirmConversion(CApplication& app, const std::string& question) {
    // With the menu item unchecked, the answer is yes without a box.
    if (!app.ui.IsMenuChecked(command::kConfirmConversion)) {
        return true;
    }
    return app.ui.ShowMessageBox(question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void BeginJob(CApplication& app) {
    app.restoreLog.UpdateRestoreControls();
    app.restoreLog.BeginEntry();
}

void EndJob(CApplication& app, int changed) {
    ShowProgress(app, 0, 0);
    // Exactly 1 keeps the entry; callers must turn other codes, such as -2, into 1 first.
    if (changed == 1) {
        app.restoreLog.UpdateRestoreControls();
    } else {
        app.restoreLog.PopEntry();
    }
    // Once a job says it has ended, its records, renames and saves are on disk.
    if (!app.SyncJob()) {
        app.messages << CRestoreLog::kWriteErrorLine << app.restoreLog.Path();
        app.messages.EndLine();
    }
    if (app.ui.IsMenuChecked(command::kNoticeAfterJob)) {
        app.ui.ShowMessageBox("変換処理が完了しました。", BoxButtons::YesNo);
    }
}

void ShowProgress(CApplication& app, int index, int count) {
    // A count of 0 means finished, which is how EndJob calls it.
    if (count == 0) {
        app.ui.SetStatusText("完了");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "処理中( %d / %d )...", index, count);
    app.ui.SetStatusText(text);
}

JobOutcome DropWorker(CApplication& app, const std::vector<std::string>& paths) {
    JobOutcome outcome;
    app.ui.EnableMainWindow(false);
    BeginJob(app);
    int changed = 0;
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        ShowProgress(app, i + 1, count);
        ItemResult item = ConvertItem(app, paths[static_cast<std::size_t>(i)]);
        // Counted apart from the code, since an item can fail in part and still have changed.
        if (item.failed) {
            ++outcome.failedItems;
        }
        // 1 is a change, -2 an abort after this item changed, -1 an abort before it did. An abort
        // leaves changed as it was: codes 1, 0, -1 end the job as aborted with its entry kept.
        if (item.code == 1) {
            changed = 1;
        } else if (item.code == -2) {
            changed = 1;
            outcome.aborted = true;
            break;
        } else if (item.code == -1) {
            outcome.aborted = true;
            break;
        }
    }
    EndJob(app, changed);
    outcome.changed = changed == 1;
    app.ui.EnableMainWindow(true);
    app.ReleaseJob();
    return outcome;
}

JobOutcome RunOpenJob(CApplication& app, const std::string& path) {
    JobOutcome outcome;
    BeginJob(app);
    ItemResult item = ConvertItem(app, path);
    outcome.changed = item.code == 1 || item.code == -2;
    outcome.aborted = item.code < 0;
    outcome.failedItems = item.failed ? 1 : 0;
    EndJob(app, outcome.changed ? 1 : 0);
    app.ReleaseJob();
    return outcome;
}

} // namespace sorakin
