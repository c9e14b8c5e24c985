// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CApplication.h"

#include "app/JournalRecovery.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/FileSystem.h"

#include <cstring>
#include <utility>

namespace sorakin::app {

// Ties the program's parts to one start folder and guards the writes there with a job lock and
// journal recovery. Settings are loaded first, because the options and the sync flag come from
// them. A job starts with ClaimJob, which takes the lock and finishes waiting journals, gets its
// parts from Job, and ends with ReleaseJob. Recover records in m_stop a journal that cannot be
// finished; while that is set after recovery, ClaimJob refuses the job and StopMessage gives the
// reason.
CApplication::CApplication(std::string folder, messages::IUserInterface& userInterface,
                           messages::CBaseDebug& messageStream, const std::string& tagLibraryPath, ScreenSize screen)
    : startFolder(std::move(folder)), ui(userInterface), messages(messageStream), settings(startFolder),
      restoreLog(startFolder), converter(beforeTable, afterTable, messages), m_jobLock(startFolder + "/" + kLockFile) {
    settings.Load(screen);
    options = settings.LoadedOptions();
    tagLibrary.Load(messages, tagLibraryPath);
    tagLibrary.SetSaveJournal(TagJournalPath());
    // Only the exact value 1 turns this on; a 2 in the file leaves it off, whereas the yes/no
    // options take any non-zero number as on.
    SetSyncEachChange(settings.syncEachChange == 1);
    RecoverAtStart();
    LoadTables();
}

void CApplication::LoadTables() {
    beforeTable.Load(startFolder, kBeforeTableFile, std::string());
    afterTable.Load(startFolder, kAfterTableFile, std::string());
    filenameTable.Load(startFolder, kFilenameTableFile, text::CReplaceTable::kFilenameDefault);
    for (const text::CReplaceTable* table : {&beforeTable, &afterTable, &filenameTable}) {
        // A failed table does not end the start: the flag is kept for callers, and each failing
        // table gets its own line with path and system error.
        if (table->CreateError() != 0) {
            m_tableWriteFailed = true;
            messages << sorakin::messages::FillText(sorakin::messages::texts::kTableWriteFailed,
                                                    {table->Path(), std::strerror(table->CreateError())});

            messages.EndLine();
        }
    }
}

std::string CApplication::TagJournalPath() const {
    return startFolder + "/" + kTagSaveJournalFile;
}

void CApplication::RecoverAtStart() {
    // Nothing to finish is the usual case: look before taking the lock.
    if (!JournalsWaiting(TagJournalPath(), restoreLog)) {
        return;
    }
    // A program holding the lock is alive and finishes its own updates.
    m_jobLock.WhileNoOtherProgram([this] { Recover(); });
}

bool CApplication::Recover() {
    // Replaced on every run, so a stop found at start disappears once a later recovery succeeds.
    m_stop = RecoverJournals(TagJournalPath(), restoreLog);
    return !m_stop;
}

std::string CApplication::LockProblem() const {
    return m_jobLock.LockPath() + " (" + std::strerror(m_jobLock.LockError()) + ")";
}

std::string CApplication::StopMessage() const {
    if (!m_stop) {
        return std::string();
    }
    return "the journal " + m_stop->journal + " cannot be finished: " + m_stop->reason +
           "; nothing is written to the start folder until it is";
}

void CApplication::SetSyncEachChange(bool sync) {
    restoreLog.SetSyncEachChange(sync);
    tagLibrary.SetSyncEachSave(sync);
}

jobs::JobContext CApplication::Job() {
    // The inner braces are filled by position, so their order must follow the declaration of the
    // type.
    return jobs::JobContext{
        {restoreLog, tagLibrary, converter, filenameTable, messages, ui, changedFolders, folderNames, options},
        m_jobLock,
        m_stopRequest,
    };
}

CApplication::JobClaim CApplication::ClaimJob() {
    const jobs::JobClaim claim = m_jobLock.Claim();
    if (claim != jobs::JobClaim::Claimed) {
        return claim;
    }
    // A stop asked of the previous job must not end this one. It is cleared only after the claim
    // succeeds, since a refused claim can come while a job is running whose stop request must
    // survive.
    m_stopRequest.Clear();
    // Journals are finished under the lock file only (a claim holds it): without
    // it another program may be in the middle of the very update a journal describes.
    Recover();
    if (m_stop) {
        // Given back here, because a caller that is told Stopped holds no claim.
        m_jobLock.Release();
        return jobs::JobClaim::Stopped;
    }
    return claim;
}

void CApplication::ReleaseJob() {
    m_jobLock.Release();
}

} // namespace sorakin::app
