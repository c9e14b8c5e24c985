#pragma once
// The one process-wide record: start folder, settings, restore log, tag
// library, replacement tables and converter, and the user interface they reach.

#include <atomic>
#include <string>

#include "app/CSettings.h"
#include "conversion/CKakasiConverter.h"
#include "conversion/CReplaceTable.h"
#include "conversion/TagConversion.h"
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
    bool TryClaimJob() { return !m_jobClaimed.exchange(true); }
    void ReleaseJob() { m_jobClaimed.store(false); }
    bool IsJobClaimed() const { return m_jobClaimed.load(); }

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

private:
    std::atomic<bool> m_jobClaimed{false};
};

} // namespace sorakin
