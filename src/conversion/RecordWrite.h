#pragma once
// Writes change records of the running job into the restore log before the
// changes are made; a record that cannot be written is reported and the user
// decides what happens.

#include <functional>
#include <span>
#include <string>

#include "restore/CRestoreLog.h"

namespace sorakin {

class CApplication;

// Written: the change may be made. Ignored: the user chose to leave this
// change out (it must not be made: it would have no record). Aborted: the
// user ended the job before the change.
enum class RecordWrite { Written, Ignored, Aborted };

// On a failed write: an error line naming sorakin.log and the write-failure box
// for the log's path; Retry writes again.
RecordWrite WriteRecords(CApplication& app, std::span<const CRestoreLog::Change> changes);
RecordWrite WriteRecord(CApplication& app, const std::string& path, const std::string& type, const std::string& data);
// The same questions around any other update of the log (write returns false on failure).
RecordWrite RetryLogWrite(CApplication& app, const std::function<bool()>& write);

} // namespace sorakin
