#pragma once
// The one process-wide record: start folder, settings, restore log, tag
// library, replacement tables and converter, and the user interface they reach.

#include <atomic>
#include <string>

#include "app/CSettings.h"
#include "conversion/CKakasiConverter.h"
#include "conversion/CReplaceTable.h"
#include "conversion/TagConversion.h"
#include "platform/Durability.h"
#include "platform/FileLock.h"
#include "restore/CRestoreLog.h"
#include "taglib/CTagLibrary.h"

namespace sorakin {

class CBaseDebug;
class IUserInterface;

class CApplication {
public:
    static constexpr const char* kProgramName = "Sorakin";
    static constexpr const char* kVersion = "1.00";
    static constexpr const char* kBeforeTableFile = "ConvBefore.txt";
    static constexpr const char* kAfterTableFile = "ConvAfter.txt";
    static constexpr const char* kFilenameTableFile = "ConvFilename.txt";
    static constexpr const char* kLockFile = "sorakin.lock";
    // The old bytes of a music file while its tags are saved.
    static constexpr const char* kTagSaveJournalFile = "sorakin.tagsave";

    // Start-up in order: settings (loaded), restore log, tag library (loaded
    // from tagLibraryPath, or by name beside the program when empty), tables.
    CApplication(std::string startFolder, IUserInterface& ui, CBaseDebug& messages,
                 const std::string& tagLibraryPath = std::string());
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // One job at a time. A front end claims the job before it starts a worker,
    // so that a drop or command arriving before the worker has disabled the main
    // window is refused; DropWorker, RunOpenJob and RestoreThreadProc give the
    // claim back when they end.
    // The claim also locks sorakin.lock in the start folder, so that another
    // program on the same start folder (the window and the command line share
    // it) cannot run a job on the same restore log at the same time.
    enum class JobClaim { Claimed, JobRunning, OtherProgram };
    JobClaim ClaimJob();
    bool TryClaimJob() { return ClaimJob() == JobClaim::Claimed; }
    void ReleaseJob();
    bool IsJobClaimed() const { return m_jobClaimed.load(); }

    // Finishes what a program that died in a job left: an unfinished update of
    // the log is rolled back, a music file whose save did not end gets its old
    // bytes back. Runs when a job is claimed (and at start when there is
    // something to finish). false when something could not be finished.
    bool Recover();
    // Each record on disk before its change (and each saved file at once).
    void SetSyncEachChange(bool sync);
    // The end of a job: the log, the saved files and the renamed folders' entries on disk.
    bool SyncJob();

    std::string startFolder;
    IUserInterface& ui;
    CBaseDebug& messages;
    CSettings settings;
    CRestoreLog restoreLog;
    CTagLibrary tagLibrary;
    CReplaceTable beforeTable;
    CReplaceTable afterTable;
    CReplaceTable filenameTable;
    CKakasiConverter converter;
    CTagChangeList tagChanges;
    // The file systems the running job changed, synced at its end.
    platform::SyncSet changedFolders;

private:
    void RecoverAtStart();

    std::atomic<bool> m_jobClaimed{false};
    platform::FileLock m_jobLock;
};

} // namespace sorakin
