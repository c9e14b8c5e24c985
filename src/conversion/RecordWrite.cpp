#include "conversion/RecordWrite.h"

#include "app/CApplication.h"
#include "app/UserInterface.h"
#include "conversion/FileConversion.h"
#include "messages/CBaseDebug.h"

namespace sorakin {

RecordWrite RetryLogWrite(CApplication& app, const std::function<bool()>& write) {
    while (!write()) {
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

RecordWrite WriteRecords(CApplication& app, std::span<const CRestoreLog::Change> changes) {
    return RetryLogWrite(app, [&] { return app.restoreLog.RecordChanges(changes); });
}

RecordWrite WriteRecord(CApplication& app, const std::string& path, const std::string& type, const std::string& data) {
    const CRestoreLog::Change change{path, type, data};
    return WriteRecords(app, std::span<const CRestoreLog::Change>(&change, 1));
}

} // namespace sorakin
