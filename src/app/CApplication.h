#pragma once
// The one process-wide record: start folder, settings, restore log, tag
// library, replacement tables and converter, and the user interface they reach.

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

    // Start-up in order: settings (loaded), restore log, tag library (loaded
    // from tagLibraryPath, or by name beside the program when empty), tables.
    CApplication(std::string startFolder, IUserInterface& ui, CBaseDebug& messages,
                 const std::string& tagLibraryPath = std::string());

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
};

} // namespace sorakin
