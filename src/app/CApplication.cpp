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

} // namespace sorakin
