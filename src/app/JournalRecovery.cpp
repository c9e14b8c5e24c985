// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/JournalRecovery.h"

#include "journal/SaveJournal.h"
#include "platform/FileSystem.h"
#include "restore/CRestoreLog.h"

#include <cerrno>
#include <cstring>

namespace sorakin::app {

namespace {

// The journal that waits, the music file's first.
std::optional<std::string> WaitingJournal(const std::string& tagJournal, const restore::CRestoreLog& log) {
    // With both journals on disk only the music file's is named, in the order in which
    // RecoverJournals finishes them.
    if (platform::PathExists(tagJournal)) {
        return tagJournal;
    }
    if (platform::PathExists(log.JournalPath())) {
        return log.JournalPath();
    }
    return std::nullopt;
}

} // namespace

bool JournalsWaiting(const std::string& tagJournal, const restore::CRestoreLog& log) {
    return WaitingJournal(tagJournal, log).has_value();
}

std::optional<journal::JournalStop> RecoverJournals(const std::string& tagJournal, restore::CRestoreLog& log) {
    // The return leaves log.Recover() uncalled, so a failed music file journal keeps the log's
    // journal waiting as well.
    if (journal::SaveJournal::Recover(tagJournal) == journal::SaveJournal::Recovery::Failed) {
        return journal::JournalStop::FromError(tagJournal, errno);
    }
    if (!log.Recover()) {
        // Two kinds of failure end here. A stop held by the log is passed on unchanged; without
        // one, errno is paired with the log's path instead of a journal's.
        if (log.Stop()) {
            return log.Stop();
        }
        // The journal is finished; the log's own write after it failed.
        return journal::JournalStop::FromError(log.Path(), errno);
    }
    return std::nullopt;
}

std::optional<journal::JournalStop> WaitingWithoutLock(const std::string& tagJournal, const restore::CRestoreLog& log,
                                                       const std::string& lockPath, int lockError) {
    const std::optional<std::string> journal = WaitingJournal(tagJournal, log);
    // No journal on disk means that the missing lock is no obstacle, and the caller goes on as
    // after a finished recovery.
    if (!journal) {
        return std::nullopt;
    }
    // lockError has to be the errno kept from the failed lock, as the current errno may have
    // changed since.
    return journal::JournalStop{*journal, "waits for the lock file " + lockPath + ", which cannot be had (" +
                                              std::strerror(lockError) + ")"};
}

} // namespace sorakin::app
