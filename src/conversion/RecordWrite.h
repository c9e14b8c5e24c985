// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writes change records of the running job into the restore log before the
// changes are made; a record that cannot be written is reported and the user
// decides what happens.

#include <functional>
#include <span>
#include <string>

#include "conversion/AskRetry.h"
#include "restore/CRestoreLog.h"

namespace sorakin::conversion {

struct ItemContext;

// Done: the change may be made. Ignored: the user chose to leave this change
// out (it must not be made: it would have no record). Aborted: the user ended
// the job before the change.
// On a failed write: an error line naming sorakin.log and the write-failure box
// for the log's path; Retry writes again.
Attempt WriteRecords(const ItemContext& job, std::span<const restore::CRestoreLog::Change> changes);
Attempt WriteRecord(const ItemContext& job, const std::string& path, const std::string& type, const std::string& data);
// The same questions around any other update of the log (write returns false on failure).
Attempt RetryLogWrite(const ItemContext& job, const std::function<bool()>& write);

} // namespace sorakin::conversion
