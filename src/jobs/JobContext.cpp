#include "jobs/JobContext.h"

#include "platform/Durability.h"
#include "restore/CRestoreLog.h"

namespace sorakin {

bool SyncJob(const JobContext& job) {
    const bool files = job.changedFolders.SyncAll();
    return job.log.Sync() && files;
}

} // namespace sorakin
