// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Undoes the newest restore-log entry, newest change first.

#include <string>

namespace sorakin::restore {
class CRestoreLog;
}

namespace sorakin::restore {}

namespace sorakin::jobs {

struct JobContext;

// The newest entry in a few lines: its date, its first path and how many
// changes it holds; what the log has lost reads "damaged". The entry's
// number goes to number (0: no entry).
std::string RestoreSummary(restore::CRestoreLog& log, int* number = nullptr);

// The Restore command's question: false when the log holds no entry or the
// user said No (asked only when the option to ask before a restore is on).
bool ConfirmRestore(const JobContext& job);

struct RestoreOutcome {
    bool ran = false; // an entry was found
    bool aborted = false;
    int failedRecords = 0;       // records the user chose to ignore
    bool logWriteFailed = false; // the log could not be brought up to date (an error line said so)
    bool stopped = false;        // the user asked the job to stop: the entry keeps what is left
};

// The body of the restore worker; gives back the job's claim at its end. A
// stop asked for ends it before the next step: the entry keeps the records not
// undone, so that the next restore takes up the rest.
RestoreOutcome RestoreThreadProc(const JobContext& job);

} // namespace sorakin::jobs
