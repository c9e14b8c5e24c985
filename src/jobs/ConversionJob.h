// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One conversion job over the paths handed over in one go, bracketed by one
// restore-log entry.

#include <string>
#include <vector>

namespace sorakin::jobs {

struct JobContext;

struct JobOutcome {
    bool changed = false;        // the entry was kept
    bool aborted = false;        // the user chose Abort
    int failedItems = 0;         // items with a failure the user ignored
    bool logWriteFailed = false; // the entry's number or the sync at the end could not be written
    bool stopped = false;        // the user asked the job to stop before its end
    int doneItems = 0;           // items converted (or found unchanged) before the end
    int leftItems = 0;           // items a stop left untouched
};

// The question before a drop ("ファイルを変換しますか？") or an Open
// ("選択したファイルを変換しますか？"), asked only when the option to ask
// before a conversion is on.
bool ConfirmConversion(const JobContext& job, const std::string& question);

// Both false (with an error line) when the log could not be written.
bool BeginJob(const JobContext& job);
// stopped: the notice tells that the job was stopped, not finished.
bool EndJob(const JobContext& job, bool changed, bool stopped = false);

// The body of the drop worker: disables the main window, converts each path in
// order with progress, ends the job and enables the main window again. A stop
// asked for ends it before the next item, with a line that says how many items
// were done and how many are left. Both job functions give back the job's
// claim at the end.
JobOutcome DropWorker(const JobContext& job, const std::vector<std::string>& paths);
// The Open command's job for one chosen file (no progress text).
JobOutcome RunOpenJob(const JobContext& job, const std::string& path);

} // namespace sorakin::jobs
