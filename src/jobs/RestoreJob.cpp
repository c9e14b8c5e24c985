// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/RestoreJob.h"

#include "conversion/AskRetry.h"
#include "conversion/TagConversion.h"
#include "jobs/JobContext.h"
#include "jobs/JobLock.h"
#include "jobs/Progress.h"
#include "journal/Durability.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/SystemErrorText.h"
#include "messages/UserInterface.h"
#include "platform/FileSystem.h"
#include "platform/FolderSync.h"
#include "restore/CRestoreLog.h"
#include "tagbinding/CTagLibrary.h"

#include <algorithm>
#include <vector>

namespace sorakin::jobs {

namespace {

using Record = restore::CRestoreLog::Record;

// Stop: the file could not be put back after a failed save; nothing more may
// be written before its save journal is recovered.
enum class Undo { Done, AlreadyUndone, Failed, Stop };

void Line(const JobContext& job, std::string_view text) {
    job.messages << text;
    job.messages.EndLine();
}

void ReportLogWrite(const JobContext& job, RestoreOutcome& outcome, bool written) {
    if (!written) {
        outcome.logWriteFailed = true;
        job.messages << messages::FillText(messages::texts::kLogWriteFailed, {job.log.WriteErrorSubject()});
        job.messages.EndLine();
    }
}

// One "[復元]" header per run of records with the same path, written before
// the first line of the run, so that records passed over silently show none.
class Headers {
public:
    explicit Headers(const JobContext& job) : m_job(job) {}
    void Before(const std::string& path) {
        if (path == m_last) {
            return;
        }
        m_job.messages.EndLine();
        m_job.messages << messages::FillText(messages::texts::kRestoreItem, {path});
        m_job.messages.EndLine();
        m_last = path;
    }

private:
    const JobContext& m_job;
    std::string m_last;
};

// The conversion records full paths; a relative one (a log edited by hand)
// would name an item of whatever folder happens to be current.
bool IsFullPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Gives the item its old name back. The record's Data must be a bare name of
// the same folder; anything else could move another item. A record is written
// before its rename: when the old name is there and the new one is not, the
// rename never happened.
Undo UndoRename(const JobContext& job, Headers& headers, const Record& record, std::string& failurePath,
                int& failureError) {
    std::size_t slash = record.path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : record.path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? record.path : record.path.substr(slash + 1);
    failurePath = folder + record.data;
    const std::string& data = record.data;
    bool plain = IsFullPath(folder) && !name.empty() && !data.empty() && data != "." && data != ".." &&
                 data.find('/') == std::string::npos;
    // The rename is tried first (it never replaces anything, and fails where the
    // new name is gone), so that a record undone as usual costs no look-up.
    int error = 0;
    const bool ok =
        plain && platform::RenameNoReplace(folder + data, folder + name, &error) == platform::RenameResult::Ok;
    if (!ok && plain && platform::PathExists(folder + name) && !platform::PathExists(folder + data)) {
        return Undo::AlreadyUndone;
    }
    headers.Before(record.path);
    if (!ok) {
        failureError = error;
        Line(job, error == 0
                      ? std::string(messages::texts::kRenameFailed)
                      : messages::FillText(messages::texts::kRenameFailedBecause, {messages::SystemErrorText(error)}));
    } else {
        job.changedFolders.Add(platform::FolderOf(folder + name));
    }
    job.messages << "\t" << messages::FillText(messages::texts::kNameChange, {data, name});
    job.messages.EndLine();
    return ok ? Undo::Done : Undo::Failed;
}

// Sets the tag fields of one file back (its records, newest first) and saves
// the file once, so that its old bytes are copied to the save journal once. A
// refused load or value ends the step: the library's current file would
// otherwise be another one. A field that already holds its old value was never
// saved (its record is written before the save).
Undo UndoTags(const JobContext& job, Headers& headers, const std::vector<Record>& records, std::string& failurePath,
              int& failureError) {
    const std::string& path = records.front().path;
    failurePath = path;
    const bool loaded = job.tags.IsLoaded() && IsFullPath(path) && job.tags.LoadFile(path) == 0;
    std::vector<const Record*> pending;
    for (const Record& record : records) {
        std::string current;
        if (!loaded || !job.tags.GetValue(restore::CRestoreLog::FieldOfTagType(record.type), current) ||
            current != record.data) {
            pending.push_back(&record);
        }
    }
    if (pending.empty()) {
        return Undo::AlreadyUndone;
    }
    headers.Before(path);
    bool ok = false;
    const auto refused = std::find_if(pending.begin(), pending.end(), [&](const Record* record) {
        return loaded && job.tags.SetValue(restore::CRestoreLog::FieldOfTagType(record->type), record->data) != 0;
    });
    if (!job.tags.IsLoaded()) {
        Line(job, messages::texts::kTagLibraryNotLoaded);
    } else if (!loaded) {
        Line(job, messages::texts::kTagLoadFailed);
    } else if (refused != pending.end()) {
        Line(job, messages::texts::kTagSetFailed);
    } else if (const int saved = job.tags.Save(path); saved != 0) {
        failureError = job.tags.SaveErrorCode();
        ReportSaveFailure(job, saved, path);
        if (saved == tagbinding::CTagLibrary::kSaveNotPutBack) {
            return Undo::Stop;
        }
    } else {
        job.changedFolders.Add(platform::FolderOf(path));
        ok = true;
    }
    for (const Record* record : pending) {
        job.messages << "\t"
                     << messages::FillText(messages::texts::kTagRestored,
                                           {restore::CRestoreLog::FieldOfTagType(record->type), record->data});
        job.messages.EndLine();
    }
    return ok ? Undo::Done : Undo::Failed;
}

// Record i and the tag records of the same file just below it: a restore step.
std::vector<Record> StepFrom(const restore::CRestoreLog& log, int n, int i) {
    std::vector<Record> step{log.ReadRecord(n, i)};
    if (step.front().Damaged() || restore::CRestoreLog::IsRenameType(step.front().type)) {
        return step;
    }
    const std::string path = step.front().path; // a copy: the vector grows below
    for (int j = i - 1; j >= 0; --j) {
        Record next = log.ReadRecord(n, j);
        if (next.Damaged() || restore::CRestoreLog::IsRenameType(next.type) || next.path != path) {
            break;
        }
        step.push_back(std::move(next));
    }
    return step;
}

// failureError: the errno of the failed call, 0 when there was none.
messages::BoxAnswer AskRestoreFailure(const JobContext& job, const std::string& failurePath, int failureError) {
    std::string text = messages::texts::kWriteFailed;
    text += "\n";
    text += messages::FillText(messages::texts::kFilePathLine, {failurePath + conversion::ErrorReason(failureError)});
    text += "\n\n";
    text += messages::texts::kCheckFile;
    return job.ui.ShowMessageBox(text, conversion::FailureButtons(failureError));
}

// A number of the log that cannot be read or trusted: reported, and the user
// decides whether the records that are there are undone (Ignore), or mends the
// log and reads it again (Retry). Abort leaves the entry as it is.
messages::BoxAnswer ReportDamagedEntry(const JobContext& job, const restore::CRestoreLog::Entry& entry) {
    if (entry.damagedIndex) {
        job.messages << messages::FillText(messages::texts::kDamagedIndex,
                                           {*entry.damagedIndex, std::to_string(entry.number)});
        job.messages.EndLine();
    }
    if (entry.damagedCount) {
        job.messages << messages::FillText(messages::texts::kDamagedCount,
                                           {std::to_string(entry.number), restore::CRestoreLog::CountKey(entry.number),
                                            *entry.damagedCount, std::to_string(entry.count)});
        job.messages.EndLine();
    }
    std::string text = messages::texts::kLogDamaged;
    text += "\n";
    text += messages::FillText(messages::texts::kFilePathLine, {job.log.Path()});
    text += "\n\n";
    text += messages::texts::kIgnoreRestoresTheRest;
    return job.ui.ShowMessageBox(text, messages::BoxButtons::AbortRetryIgnore);
}

void ReportDamagedRecord(const JobContext& job, int n, int i, const Record& record) {
    job.messages << messages::FillText(messages::texts::kDamagedRecord,
                                       {std::to_string(n), std::to_string(i), record.missingKey});
    job.messages.EndLine();
}

void EndAborted(const JobContext& job, RestoreOutcome& outcome) {
    ReportLogWrite(job, outcome, SyncJob(job));
    ShowProgress(job.ui, 0, 0);
    job.ui.EnableMainWindow(true);
    outcome.aborted = true;
    job.claim.Release();
}

void EndStopped(const JobContext& job, RestoreOutcome& outcome) {
    ReportLogWrite(job, outcome, SyncJob(job));
    ShowProgress(job.ui, 0, 0);
    UpdateRestoreControls(job);
    job.ui.EnableMainWindow(true);
    outcome.stopped = true;
    if (job.options.noticeAfterJob) {
        job.ui.ShowNotice(messages::texts::kRestoreAborted);
    }
    job.claim.Release();
}

} // namespace

std::string RestoreSummary(restore::CRestoreLog& log, int* number) {
    const restore::CRestoreLog::Entry entry = log.NewestEntry();
    const int n = entry.number;
    if (number != nullptr) {
        *number = n;
    }
    std::string out = log.DateOf(n).value_or(restore::CRestoreLog::kDamagedText);
    out += "\n\n";
    const Record first = log.ReadRecord(n, 0);
    out += messages::FillText(messages::texts::kPathLine,
                              {first.Damaged() ? std::string(restore::CRestoreLog::kDamagedText) : first.path});
    out += "\n\n";
    if (entry.count >= 2) {
        out += "   ";
        out += messages::FillText(messages::texts::kMoreChanges, {std::to_string(entry.count)});
    }
    return out;
}

bool ConfirmRestore(const JobContext& job) {
    if (!job.log.HasEntry()) {
        return false;
    }
    const std::string summary = RestoreSummary(job.log);
    std::string text = messages::texts::kRestoreQuestion;
    text += "\n\n";
    text += messages::FillText(messages::texts::kConvertedOn, {summary});
    if (!job.options.confirmRestore) {
        return true;
    }
    return job.ui.ShowMessageBox(text, messages::BoxButtons::YesNo) == messages::BoxAnswer::Yes;
}

RestoreOutcome RestoreThreadProc(const JobContext& job) {
    RestoreOutcome outcome;
    restore::CRestoreLog& log = job.log;
    if (!log.HasEntry()) {
        job.claim.Release();
        return outcome;
    }
    outcome.ran = true;
    job.ui.EnableMainWindow(false);

    restore::CRestoreLog::Entry entry = log.NewestEntry();
    while (entry.damagedIndex || entry.damagedCount) {
        const messages::BoxAnswer answer = ReportDamagedEntry(job, entry);
        if (answer == messages::BoxAnswer::Abort) {
            EndAborted(job, outcome);
            return outcome;
        }
        if (answer != messages::BoxAnswer::Retry) {
            ++outcome.failedRecords;
            break;
        }
        entry = log.NewestEntry();
    }
    if (entry.number == 0) {
        // Mended into a log without a job: nothing to undo.
        EndAborted(job, outcome);
        return outcome;
    }
    const int n = entry.number;
    const int count = entry.count;
    Headers headers(job);
    for (int i = count - 1, p = 1; i >= 0;) {
        if (job.stop.IsRequested()) {
            ReportLogWrite(job, outcome, log.KeepRecords(n, i + 1));
            job.messages.EndLine();
            job.messages << messages::FillText(messages::texts::kRestoreStopped,
                                               {std::to_string(p - 1), std::to_string(i + 1)});
            job.messages.EndLine();
            EndStopped(job, outcome);
            return outcome;
        }
        std::string failurePath;
        int failureError = 0;
        bool stop = false;
        int steps = 1; // the records this step undoes: i, i-1, ...
        const conversion::Attempt undone = conversion::RetryWhileAsked(
            [&] {
                ShowProgress(job.ui, p, count);
                const std::vector<Record> step = StepFrom(log, n, i);
                steps = static_cast<int>(step.size());
                const Record& record = step.front();
                failurePath = log.Path();
                failureError = 0;
                if (record.Damaged()) {
                    // Never acted on: a lost key has no value that could stand in for it.
                    ReportDamagedRecord(job, n, i, record);
                    return false;
                }
                const Undo undo = restore::CRestoreLog::IsRenameType(record.type)
                                      ? UndoRename(job, headers, record, failurePath, failureError)
                                      : UndoTags(job, headers, step, failurePath, failureError);
                stop = undo == Undo::Stop;
                return undo != Undo::Failed;
            },
            [&] { return AskRestoreFailure(job, failurePath, failureError); });
        if (undone == conversion::Attempt::Aborted || stop) {
            // The entry keeps the records not undone, the failed one included.
            ReportLogWrite(job, outcome, log.KeepRecords(n, i + 1));
            EndAborted(job, outcome);
            return outcome;
        }
        if (undone == conversion::Attempt::Ignored) {
            outcome.failedRecords += steps;
        }
        // The entry holds only what is left to undo, should the job not reach its end.
        if (!log.RemoveRecords(n, i + 1 - steps, i + 1)) {
            // The log keeps records that are undone already: the next restore passes
            // over them. Going on would leave them behind the entry's end.
            ReportLogWrite(job, outcome, false);
            EndAborted(job, outcome);
            return outcome;
        }
        i -= steps;
        p += steps;
    }
    ReportLogWrite(job, outcome, log.RemoveEntry(n));
    ReportLogWrite(job, outcome, SyncJob(job));

    ShowProgress(job.ui, 0, 0);
    UpdateRestoreControls(job);
    job.ui.EnableMainWindow(true);
    if (job.options.noticeAfterJob) {
        job.ui.ShowNotice(messages::texts::kRestoreDone);
    }
    job.claim.Release();
    return outcome;
}

} // namespace sorakin::jobs
