// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The journals a job keeps in the start folder while it writes: the old bytes of
// the music file being saved (sorakin.tagsave) and the log's update journal
// (sorakin.log-journal). A program that died in a job leaves them behind; they
// are finished under the job lock only, and one that cannot be finished stops
// every write to the start folder.

#include <optional>
#include <string>

#include "journal/JournalStop.h"

namespace sorakin::restore {
class CRestoreLog;
}

namespace sorakin::app {

// Whether a journal waits to be finished.
bool JournalsWaiting(const std::string& tagJournal, const restore::CRestoreLog& log);

// Finishes both, the music file first; the stop of the first one that could not
// be finished (it stays on disk), nullopt when both are done.
std::optional<journal::JournalStop> RecoverJournals(const std::string& tagJournal, restore::CRestoreLog& log);

// The stop when journals wait and the lock file cannot be had: they are not
// touched (errno of the lock's failure).
std::optional<journal::JournalStop> WaitingWithoutLock(const std::string& tagJournal, const restore::CRestoreLog& log,
                                                       const std::string& lockPath, int lockError);

} // namespace sorakin::app
