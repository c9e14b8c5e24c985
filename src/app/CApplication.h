// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The object that builds everything at start: start folder, settings and
// options, restore log, tag library, replacement tables and converter, and the
// user interface they reach. Jobs get only the parts they need (Job()).

#include <optional>
#include <string>

#include "app/BuildInfo.h"
#include "app/CSettings.h"
#include "conversion/Options.h"
#include "jobs/JobContext.h"
#include "jobs/JobLock.h"
#include "jobs/StopRequest.h"
#include "journal/Durability.h"
#include "journal/JournalStop.h"
#include "platform/FolderNames.h"
#include "restore/CRestoreLog.h"
#include "tagbinding/CTagLibrary.h"
#include "text/CKakasiConverter.h"
#include "text/CReplaceTable.h"

namespace sorakin::messages {
class CBaseDebug;
class IUserInterface;
} // namespace sorakin::messages

namespace sorakin::app {

class CApplication {
public:
    static constexpr const char* kProgramName = "Sorakin";
    static constexpr const char* kVersion = build::kVersion;
    static constexpr const char* kBeforeTableFile = "ConvBefore.txt";
    static constexpr const char* kAfterTableFile = "ConvAfter.txt";
    static constexpr const char* kFilenameTableFile = "ConvFilename.txt";
    static constexpr const char* kLockFile = "sorakin.lock";
    // The old bytes of a music file while its tags are saved.
    static constexpr const char* kTagSaveJournalFile = "sorakin.tagsave";

    // A program without a display (the command line) never writes the window
    // places that the screen's size gives by default.
    static constexpr ScreenSize kScreenWithoutDisplay{1920, 1080};

    // Start-up in order: settings (loaded), restore log, tag library (loaded
    // from tagLibraryPath, or by name beside the program when empty), tables.
    CApplication(std::string startFolder, messages::IUserInterface& ui, messages::CBaseDebug& messages,
                 const std::string& tagLibraryPath = std::string(), ScreenSize screen = kScreenWithoutDisplay);
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // One job at a time, also across programs on the same start folder (see
    // JobLock); a claim first finishes what a program that died in a job left,
    // under the lock file. Stopped: a journal could not be finished (or waits
    // while the lock file cannot be had); no job runs, StopMessage says why.
    using JobClaim = jobs::JobClaim;
    jobs::JobClaim ClaimJob();
    void ReleaseJob();
    bool IsJobClaimed() const { return m_jobLock.IsClaimed(); }
    // Asks the running job to stop after the item in hand; from any thread.
    void RequestStop() { m_stopRequest.Request(); }
    // What a job reaches, with a copy of the options as they are now: taken
    // when the job is claimed, so that the job runs with the options it was
    // started with.
    jobs::JobContext Job();

    // Finishes what a program that died in a job left: an unfinished update of
    // the log is rolled back, a music file whose save did not end gets its old
    // bytes back. Runs when a job is claimed (and at start when there is
    // something to finish). false when something could not be finished: then
    // StopMessage names the journal and the reason. Only under the job lock.
    bool Recover();
    const std::optional<journal::JournalStop>& Stop() const { return m_stop; }
    // Empty while nothing stops the writes.
    std::string StopMessage() const;
    // After a NoLockFile claim: the lock file's path and why it could not be had.
    std::string LockProblem() const;
    // Each record on disk before its change (and each saved file at once).
    void SetSyncEachChange(bool sync);
    // A table missing at start could not be created (an error line said so):
    // the jobs run without it.
    bool TableWriteFailed() const { return m_tableWriteFailed; }

    std::string startFolder;
    messages::IUserInterface& ui;
    messages::CBaseDebug& messages;
    CSettings settings;
    // The options of the next job: loaded from the settings, changed by the
    // window's check marks or the command line's flags, saved at exit.
    conversion::Options options;
    restore::CRestoreLog restoreLog;
    tagbinding::CTagLibrary tagLibrary;
    text::CReplaceTable beforeTable;
    text::CReplaceTable afterTable;
    text::CReplaceTable filenameTable;
    text::CKakasiConverter converter;
    // The file systems the running job changed, synced at its end.
    journal::SyncSet changedFolders;
    // The names taken in the folders the running job renames in.
    platform::FolderNames folderNames;

private:
    // The old bytes of a music file while its tags are saved.
    std::string TagJournalPath() const;
    void RecoverAtStart();
    void LoadTables();

    jobs::JobLock m_jobLock;
    jobs::StopRequest m_stopRequest;
    std::optional<journal::JournalStop> m_stop;
    bool m_tableWriteFailed = false;
};

} // namespace sorakin::app
