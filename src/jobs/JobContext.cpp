// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/JobContext.h"

#include "journal/Durability.h"
#include "messages/UserInterface.h"
#include "platform/FolderSync.h"
#include "restore/CRestoreLog.h"

namespace sorakin::jobs {

void UpdateRestoreControls(const JobContext& job) {
    job.ui.SetRestoreControlsEnabled(job.log.HasEntry());
}

bool SyncJob(const JobContext& job) {
    const bool log = job.log.Sync();
    // The start folder's file system last, wherever it lies: the log, and the
    // removal of the tag save journal, which must not come back after the saves.
    job.changedFolders.Add(platform::FolderOf(job.log.Path()));
    return job.changedFolders.SyncAll() && log;
}

} // namespace sorakin::jobs
