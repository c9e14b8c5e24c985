#include "app/CApplication.h"

#include "platform/FileSystem.h"

#include <utility>

namespace sorakin {

CApplication::CApplication(std::string folder, IUserInterface& userInterface, CBaseDebug& messageStream,
                           const std::string& tagLibraryPath)
    : startFolder(std::move(folder)), ui(userInterface), messages(messageStream), settings(startFolder),
      restoreLog(startFolder, ui), converter(beforeTable, afterTable, ui, messages) {
    settings.Load(ui);
    tagLibrary.Load(messages, tagLibraryPath);
    tagLibrary.SetSaveJournal(startFolder + "/" + kTagSaveJournalFile);
    SetSyncEachChange(settings.syncEachChange == 1);
    RecoverAtStart();
    beforeTable.Load(startFolder, kBeforeTableFile, std::string());
    afterTable.Load(startFolder, kAfterTableFile, std::string());
    filenameTable.Load(startFolder, kFilenameTableFile, CReplaceTable::kFilenameDefault);
}

void CApplication::RecoverAtStart() {
    // Nothing to finish is the usual case: look before taking the lock.
    if (!platform::PathExists(restoreLog.JournalPath()) &&
        !platform::PathExists(startFolder + "/" + kTagSaveJournalFile)) {
        return;
    }
    // A program holding the lock is alive and finishes its own updates.
    if (m_jobLock.TryLock(startFolder + "/" + kLockFile) == platform::LockResult::Locked) {
        Recover();
        m_jobLock.Unlock();
    }
}

bool CApplication::Recover() {
    bool ok = CTagLibrary::RecoverSave(startFolder + "/" + kTagSaveJournalFile);
    return restoreLog.Recover() && ok;
}

void CApplication::SetSyncEachChange(bool sync) {
    restoreLog.SetSyncEachChange(sync);
    tagLibrary.SetSyncEachSave(sync);
}

bool CApplication::SyncJob() {
    const bool files = changedFolders.SyncAll();
    return restoreLog.Sync() && files;
}

CApplication::JobClaim CApplication::ClaimJob() {
    if (m_jobClaimed.exchange(true)) {
        return JobClaim::JobRunning;
    }
    // A start folder where no lock file can be made (read-only) still runs the
    // job alone in this program; its log writes report their own failures.
    if (m_jobLock.TryLock(startFolder + "/" + kLockFile) == platform::LockResult::HeldElsewhere) {
        m_jobClaimed.store(false);
        return JobClaim::OtherProgram;
    }
    Recover();
    return JobClaim::Claimed;
}

void CApplication::ReleaseJob() {
    m_jobLock.Unlock();
    m_jobClaimed.store(false);
}

} // namespace sorakin
