#include "app/CApplication.h"

#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"

#include <cstring>
#include <utility>

namespace sorakin {

CApplication::CApplication(std::string folder, IUserInterface& userInterface, CBaseDebug& messageStream,
                           const std::string& tagLibraryPath, ScreenSize screen)
    : startFolder(std::move(folder)), ui(userInterface), messages(messageStream), settings(startFolder),
      restoreLog(startFolder), converter(beforeTable, afterTable, messages), m_jobLock(startFolder + "/" + kLockFile) {
    settings.Load(screen);
    options = settings.LoadedOptions();
    tagLibrary.Load(messages, tagLibraryPath);
    tagLibrary.SetSaveJournal(startFolder + "/" + kTagSaveJournalFile);
    SetSyncEachChange(settings.syncEachChange == 1);
    RecoverAtStart();
    LoadTables();
}

void CApplication::LoadTables() {
    beforeTable.Load(startFolder, kBeforeTableFile, std::string());
    afterTable.Load(startFolder, kAfterTableFile, std::string());
    filenameTable.Load(startFolder, kFilenameTableFile, CReplaceTable::kFilenameDefault);
    for (const CReplaceTable* table : {&beforeTable, &afterTable, &filenameTable}) {
        if (table->CreateError() != 0) {
            m_tableWriteFailed = true;
            messages << "[◆エラー]置換テーブルの書き込み失敗 : " << table->Path() << " ("
                     << std::strerror(table->CreateError()) << ")";
            messages.EndLine();
        }
    }
}

void CApplication::RecoverAtStart() {
    // Nothing to finish is the usual case: look before taking the lock.
    if (!platform::PathExists(restoreLog.JournalPath()) &&
        !platform::PathExists(startFolder + "/" + kTagSaveJournalFile)) {
        return;
    }
    // A program holding the lock is alive and finishes its own updates.
    m_jobLock.WhileNoOtherProgram([this] { Recover(); });
}

bool CApplication::Recover() {
    bool ok = CTagLibrary::RecoverSave(startFolder + "/" + kTagSaveJournalFile);
    return restoreLog.Recover() && ok;
}

void CApplication::SetSyncEachChange(bool sync) {
    restoreLog.SetSyncEachChange(sync);
    tagLibrary.SetSyncEachSave(sync);
}

JobContext CApplication::Job() {
    return JobContext{
        {restoreLog, tagLibrary, converter, filenameTable, messages, ui, changedFolders, options},
        m_jobLock,
    };
}

CApplication::JobClaim CApplication::ClaimJob() {
    const JobClaim claim = m_jobLock.Claim();
    if (claim == JobClaim::Claimed) {
        Recover();
    }
    return claim;
}

void CApplication::ReleaseJob() {
    m_jobLock.Release();
}

} // namespace sorakin
