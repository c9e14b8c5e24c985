#pragma once
// Undoes the newest restore-log entry, newest change first.

#include <string>

namespace sorakin {

class CApplication;

// The Restore command's question: false when the log holds no entry or the
// user said No (asked only when option 241 is on).
bool ConfirmRestore(CApplication& app);

struct RestoreOutcome {
    bool ran = false; // an entry was found
    bool aborted = false;
    int failedRecords = 0;       // records the user chose to ignore
    bool logWriteFailed = false; // the log could not be brought up to date (an error line said so)
};

// The body of the restore worker.
RestoreOutcome RestoreThreadProc(CApplication& app);

} // namespace sorakin
