#include "conversion/RecordWrite.h"

#include "app/CApplication.h"
#include "app/UserInterface.h"
#include "conversion/FileConversion.h"
#include "messages/CBaseDebug.h"

namespace sorakin {

RecordWrite WriteRecord(CApplication& app, const std::string& path, const std::string& type, const std::string& data) {
    while (!app.restoreLog.RecordChange(path, type, data)) {
        app.messages << CRestoreLog::kWriteErrorLine << app.restoreLog.Path();
        app.messages.EndLine();
        BoxAnswer answer = AskWriteFailure(app, app.restoreLog.Path());
        if (answer == BoxAnswer::Abort) {
            return RecordWrite::Aborted;
        }
        if (answer == BoxAnswer::Ignore) {
            return RecordWrite::Ignored;
        }
    }
    return RecordWrite::Written;
}

} // namespace sorakin
