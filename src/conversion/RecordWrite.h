#pragma once
// Writes one change record of the running job into the restore log; a record
// that cannot be written is reported and the user decides what happens.

#include <string>

namespace sorakin {

class CApplication;

enum class RecordWrite { Written, Ignored, Aborted };

// On a failed write: an error line naming sorakin.log and the write-failure box
// for the log's path; Retry writes again, Ignore goes on without the record,
// Abort tells the caller to end the job.
RecordWrite WriteRecord(CApplication& app, const std::string& path, const std::string& type, const std::string& data);

} // namespace sorakin
