#include "app/CApplication.h"

#include <utility>

namespace sorakin {

CApplication::CApplication(std::string folder, IUserInterface& userInterface, CBaseDebug& messageStream,
                           const std::string& tagLibraryPath)
    : startFolder(std::move(folder)), ui(userInterface), messages(messageStream), settings(startFolder),
      restoreLog(startFolder, ui), converter(beforeTable, afterTable, ui, messages) {
    settings.Load(ui);
    tagLibrary.Load(messages, tagLibraryPath);
    beforeTable.Load(startFolder, kBeforeTableFile, std::string());
    afterTable.Load(startFolder, kAfterTableFile, std::string());
    filenameTable.Load(startFolder, kFilenameTableFile, CReplaceTable::kFilenameDefault);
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
    return JobClaim::Claimed;
}

void CApplication::ReleaseJob() {
    m_jobLock.Unlock();
    m_jobClaimed.store(false);
}

} // namespace sorakin
