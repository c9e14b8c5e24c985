// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a job reaches: what converting an item reaches, the claim it gives
// back when it ends, and the user's request to stop it.

#include "conversion/ItemContext.h"
#include "jobs/StopRequest.h"

namespace sorakin::jobs {

class JobLock;

struct JobContext : conversion::ItemContext {
    JobLock& claim;
    const StopRequest& stop;
};

// The Restore button and menu item: enabled while the log holds an entry.
void UpdateRestoreControls(const JobContext& job);
// The end of a job: the log, the saved files, the renamed folders' entries and
// the start folder's file system on disk.
bool SyncJob(const JobContext& job);

} // namespace sorakin::jobs
