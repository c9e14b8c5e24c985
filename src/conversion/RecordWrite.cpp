// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/RecordWrite.h"

#include "conversion/ItemContext.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"

namespace sorakin::conversion {

Attempt RetryLogWrite(const ItemContext& job, const std::function<bool()>& write) {
    // The second function writes the error line before it opens the box, so the reason can already
    // be read when the user has to choose. It asks the log for the subject at each failure.
    return RetryWhileAsked(write, [&job] {
        job.messages << messages::FillText(messages::texts::kLogWriteFailed, {job.log.WriteErrorSubject()});
        job.messages.EndLine();
        return AskWriteFailure(job.ui, job.log.Path());
    });
}

Attempt WriteRecords(const ItemContext& job, std::span<const restore::CRestoreLog::Change> changes) {
    // A retry hands over the whole list again, not just a remainder.
    return RetryLogWrite(job, [&] { return job.log.RecordChanges(changes); });
}

Attempt WriteRecord(const ItemContext& job, const std::string& path, const std::string& type, const std::string& data) {
    const restore::CRestoreLog::Change change{path, type, data};
    // The span only points at the local change, which outlives the call.
    return WriteRecords(job, std::span<const restore::CRestoreLog::Change>(&change, 1));
}

} // namespace sorakin::conversion
