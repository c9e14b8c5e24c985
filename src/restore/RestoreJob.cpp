#include "restore/RestoreJob.h"

#include "app/CApplication.h"
#include "app/Commands.h"
#include "app/UserInterface.h"
#include "conversion/ConversionJob.h"
#include "messages/CBaseDebug.h"
#include "platform/Durability.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace sorakin {

namespace {

using Record = CRestoreLog::Record;

enum class Undo { Done, AlreadyUndone, Failed };

void Line(CApplication& app, std::string_view text) {
    app.messages << text;
    app.messages.EndLine();
}

void ReportLogWrite(CApplication& app, RestoreOutcome& outcome, bool written) {
    if (!written) {
        outcome.logWriteFailed = true;
        app.messages << CRestoreLog::kWriteErrorLine << app.restoreLog.Path();
        app.messages.EndLine();
    }
}

// One "[復元]" header per run of records with the same path, written before
// the first line of the run, so that records passed over silently show none.
class Headers {
public:
    explicit Headers(CApplication& app) : m_app(app) {}
    void Before(const std::string& path) {
        if (path == m_last) {
            return;
        }
        m_app.messages.EndLine();
        m_app.messages << "[復元]" << path;
        m_app.messages.EndLine();
        m_last = path;
    }

private:
    CApplication& m_app;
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
Undo UndoRename(CApplication& app, Headers& headers, const Record& record, std::string& failurePath) {
    std::size_t slash = record.path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : record.path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? record.path : record.path.substr(slash + 1);
    failurePath = folder + record.data;
    const std::string& data = record.data;
    bool plain = IsFullPath(folder) && !name.empty() && !data.empty() && data != "." && data != ".." &&
                 data.find('/') == std::string::npos;
    if (plain && platform::PathExists(folder + name) && !platform::PathExists(folder + data)) {
        return Undo::AlreadyUndone;
    }
    bool ok = plain && platform::RenameNoReplace(folder + data, folder + name) == platform::RenameResult::Ok;
    headers.Before(record.path);
    if (!ok) {
        Line(app, "[◆エラー]リネーム 失敗");
    } else {
        app.changedFolders.Add(platform::FolderOf(folder + name));
    }
    app.messages << "\t名前：" << data << " -> " << name;
    app.messages.EndLine();
    return ok ? Undo::Done : Undo::Failed;
}

// Sets one tag field back. A refused load or value ends the step: the library's
// current file would otherwise be another one. A field that already holds its
// old value was never saved (its record is written before the save).
Undo UndoTag(CApplication& app, Headers& headers, const Record& record, std::string& failurePath) {
    failurePath = record.path;
    std::string field = CRestoreLog::FieldOfTagType(record.type);
    std::string current;
    bool loaded = app.tagLibrary.IsLoaded() && IsFullPath(record.path) && app.tagLibrary.LoadFile(record.path) == 0;
    if (loaded && app.tagLibrary.GetValue(field, current) && current == record.data) {
        return Undo::AlreadyUndone;
    }
    headers.Before(record.path);
    bool ok = false;
    if (!app.tagLibrary.IsLoaded()) {
        Line(app, "[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません");
    } else if (!loaded) {
        Line(app, "[◆エラー]mp3infp_Load() 失敗");
    } else if (app.tagLibrary.SetValue(field, record.data) != 0) {
        Line(app, "[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗");
    } else if (app.tagLibrary.Save(record.path) != 0) {
        Line(app, "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗");
    } else {
        app.changedFolders.Add(platform::FolderOf(record.path));
        ok = true;
    }
    app.messages << "\tタグ：(" << field << ")" << record.data;
    app.messages.EndLine();
    return ok ? Undo::Done : Undo::Failed;
}

BoxAnswer AskRestoreFailure(CApplication& app, const std::string& failurePath) {
    std::string text = "書き込みに失敗しました。\n";
    text += "ファイルパス：";
    text += failurePath;
    text += "\n\nファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。";
    return app.ui.ShowMessageBox(text, BoxButtons::AbortRetryIgnore);
}

// A number of the log that cannot be read: reported, and the user decides
// whether the records that are there are undone.
BoxAnswer ReportDamagedEntry(CApplication& app, const CRestoreLog::Entry& entry) {
    if (entry.damagedIndex) {
        app.messages << "[◆エラー]復元ログの nIndex が壊れています : nIndex=" << *entry.damagedIndex << " (No"
                     << std::to_string(entry.number) << " を復元します)";
        app.messages.EndLine();
    }
    if (entry.damagedCount) {
        app.messages << "[◆エラー]復元ログの No" << std::to_string(entry.number)
                     << " の件数が壊れています : " << CRestoreLog::CountKey(entry.number) << "=" << *entry.damagedCount
                     << " (記録 " << std::to_string(entry.count) << " 件)";
        app.messages.EndLine();
    }
    return AskRestoreFailure(app, app.restoreLog.Path());
}

void ReportDamagedRecord(CApplication& app, int n, int i, const Record& record) {
    app.messages << "[◆エラー]復元ログの記録が壊れています : No" << std::to_string(n) << "-" << std::to_string(i)
                 << " (" << record.missingKey << " がありません)";
    app.messages.EndLine();
}

void EndAborted(CApplication& app, RestoreOutcome& outcome) {
    ReportLogWrite(app, outcome, app.SyncJob());
    ShowProgress(app, 0, 0);
    app.ui.EnableMainWindow(true);
    outcome.aborted = true;
    app.ReleaseJob();
}

} // namespace

std::string RestoreSummary(CRestoreLog& log, int* number) {
    const CRestoreLog::Entry entry = log.NewestEntry();
    const int n = entry.number;
    if (number != nullptr) {
        *number = n;
    }
    std::string out = log.DateOf(n).value_or(CRestoreLog::kDamagedText);
    out += "\n\n";
    out += "パス：";
    const Record first = log.ReadRecord(n, 0);
    out += first.Damaged() ? std::string(CRestoreLog::kDamagedText) : first.path;
    out += "\n\n";
    if (entry.count >= 2) {
        char text[64];
        std::snprintf(text, sizeof text, "   ...以降%d箇所の変更", entry.count);
        out += text;
    }
    return out;
}

bool ConfirmRestore(CApplication& app) {
    if (!app.restoreLog.HasEntry()) {
        return false;
    }
    const std::string summary = RestoreSummary(app.restoreLog);
    std::string text = "直前の変換を元に戻しますか？\n\n";
    text += "変換日時：";
    text += summary;
    if (!app.ui.IsMenuChecked(command::kConfirmRestore)) {
        return true;
    }
    return app.ui.ShowMessageBox(text, BoxButtons::YesNo) == BoxAnswer::Yes;
}

RestoreOutcome RestoreThreadProc(CApplication& app) {
    RestoreOutcome outcome;
    CRestoreLog& log = app.restoreLog;
    if (!log.HasEntry()) {
        app.ReleaseJob();
        return outcome;
    }
    outcome.ran = true;
    app.ui.EnableMainWindow(false);

    const CRestoreLog::Entry entry = log.NewestEntry();
    const int n = entry.number;
    const int count = entry.count;
    if (entry.damagedIndex || entry.damagedCount) {
        ++outcome.failedRecords;
        if (ReportDamagedEntry(app, entry) == BoxAnswer::Abort) {
            EndAborted(app, outcome);
            return outcome;
        }
    }
    Headers headers(app);
    for (int i = count - 1, p = 1; i >= 0; --i, ++p) {
        for (;;) {
            ShowProgress(app, p, count);
            const Record record = log.ReadRecord(n, i);
            std::string failurePath = log.Path();
            Undo undo = Undo::Failed;
            if (record.Damaged()) {
                // Never acted on: a lost key has no value that could stand in for it.
                ReportDamagedRecord(app, n, i, record);
            } else {
                undo = CRestoreLog::IsRenameType(record.type) ? UndoRename(app, headers, record, failurePath)
                                                              : UndoTag(app, headers, record, failurePath);
            }
            if (undo != Undo::Failed) {
                break;
            }
            BoxAnswer answer = AskRestoreFailure(app, failurePath);
            if (answer == BoxAnswer::Abort) {
                // The entry keeps the records not undone, the failed one included.
                ReportLogWrite(app, outcome, log.KeepRecords(n, i + 1));
                EndAborted(app, outcome);
                return outcome;
            }
            if (answer == BoxAnswer::Ignore) {
                ++outcome.failedRecords;
                break;
            }
        }
        // The entry holds only what is left to undo, should the job not reach its end.
        ReportLogWrite(app, outcome, log.RemoveRecord(n, i));
    }
    ReportLogWrite(app, outcome, log.RemoveEntry(n));
    ReportLogWrite(app, outcome, app.SyncJob());

    ShowProgress(app, 0, 0);
    log.UpdateRestoreControls();
    app.ui.EnableMainWindow(true);
    if (app.ui.IsMenuChecked(command::kNoticeAfterJob)) {
        app.ui.ShowMessageBox("復元処理が完了しました。", BoxButtons::YesNo);
    }
    app.ReleaseJob();
    return outcome;
}

} // namespace sorakin
