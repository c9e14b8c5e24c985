#include "jobs/JobContext.h"

#include "messages/UserInterface.h"
#include "platform/Durability.h"
#include "restore/CRestoreLog.h"

namespace sorakin {

void UpdateRestoreControls(const JobContext& job) {
    job.ui.SetRestoreControlsEnabled(job.log.HasEntry());
}

bool SyncJob(const JobContext& job) {
    const bool files = job.changedFolders.SyncAll();
    return job.log.Sync() && files;
}

} // namespace sorakin
