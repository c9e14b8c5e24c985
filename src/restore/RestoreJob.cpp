#include "restore/RestoreJob.h"

#include "app/CApplication.h"
#include "app/Commands.h"
#include "app/UserInterface.h"
#include "conversion/ConversionJob.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"

namespace sorakin {

namespace {

constexpr const char* kData = "data";

struct Record {
    std::string path;
    std::string type;
    std::string data;
};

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

// The conversion records full paths; a relative one (a log edited by hand)
// would name an item of whatever folder happens to be current.
bool IsFullPath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Gives the item its old name back. The record's Data must be a bare name of
// the same folder; anything else could move another item.
bool UndoRename(CApplication& app, const Record& record, std::string& failurePath) {
    std::size_t slash = record.path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : record.path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? record.path : record.path.substr(slash + 1);
    failurePath = folder + record.data;
    const std::string& data = record.data;
    bool plain = IsFullPath(folder) && !name.empty() && !data.empty() && data != "." && data != ".." &&
                 data.find('/') == std::string::npos;
    bool ok = plain && platform::RenameNoReplace(folder + data, folder + name) == platform::RenameResult::Ok;
    if (!ok) {
        Line(app, "[◆エラー]リネーム 失敗");
    }
    app.messages << "\t名前：" << data << " -> " << name;
    app.messages.EndLine();
    return ok;
}

// Sets one tag field back. A refused load or value ends the step: the library's
// current file would otherwise be another one.
bool UndoTag(CApplication& app, const Record& record, std::string& failurePath) {
    failurePath = record.path;
    std::string field = CRestoreLog::FieldOfTagType(record.type);
    bool ok = false;
    if (!app.tagLibrary.IsLoaded()) {
        Line(app, "[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません");
    } else if (!IsFullPath(record.path) || app.tagLibrary.LoadFile(record.path) != 0) {
        Line(app, "[◆エラー]mp3infp_Load() 失敗");
    } else if (app.tagLibrary.SetValue(field, record.data) != 0) {
        Line(app, "[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗");
    } else if (app.tagLibrary.Save(record.path) != 0) {
        Line(app, "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗");
    } else {
        ok = true;
    }
    app.messages << "\tタグ：(" << field << ")" << record.data;
    app.messages.EndLine();
    return ok;
}

BoxAnswer AskRestoreFailure(CApplication& app, const std::string& failurePath) {
    std::string text = "書き込みに失敗しました。\n";
    text += "ファイルパス：";
    text += failurePath;
    text += "\n\nファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。";
    return app.ui.ShowMessageBox(text, BoxButtons::AbortRetryIgnore);
}

} // namespace

bool ConfirmRestore(CApplication& app) {
    if (!app.restoreLog.HasEntry()) {
        return false;
    }
    std::string summary;
    app.restoreLog.GetSummary(summary);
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

    log.RefreshIndex();
    const int n = log.Index();
    const int count = log.ReadInt(kData, CRestoreLog::CountKey(n), 0);
    std::string lastHeader;
    for (int i = count - 1, p = 1; i >= 0; --i, ++p) {
        for (;;) {
            ShowProgress(app, p, count);
            Record record{log.ReadText(kData, CRestoreLog::PathKey(n, i), "Error"),
                          log.ReadText(kData, CRestoreLog::TypeKey(n, i), "Error"),
                          CRestoreLog::UnescapeData(log.ReadText(kData, CRestoreLog::DataKey(n, i), "Error"))};
            if (record.path != lastHeader) {
                app.messages.EndLine();
                app.messages << "[復元]" << record.path;
                app.messages.EndLine();
                lastHeader = record.path;
            }
            std::string failurePath;
            bool ok = CRestoreLog::IsRenameType(record.type) ? UndoRename(app, record, failurePath)
                                                             : UndoTag(app, record, failurePath);
            if (ok) {
                break;
            }
            BoxAnswer answer = AskRestoreFailure(app, failurePath);
            if (answer == BoxAnswer::Abort) {
                // The entry keeps the records not undone, the failed one included.
                ReportLogWrite(app, outcome, log.WriteInt(kData, CRestoreLog::CountKey(n), i + 1));
                ShowProgress(app, 0, 0);
                app.ui.EnableMainWindow(true);
                outcome.aborted = true;
                app.ReleaseJob();
                return outcome;
            }
            if (answer == BoxAnswer::Ignore) {
                ++outcome.failedRecords;
                break;
            }
        }
        bool removed = log.RemoveKey(kData, CRestoreLog::PathKey(n, i));
        removed = log.RemoveKey(kData, CRestoreLog::TypeKey(n, i)) && removed;
        removed = log.RemoveKey(kData, CRestoreLog::DataKey(n, i)) && removed;
        // The entry holds only what is left to undo, should the job not reach its end.
        removed = log.WriteInt(kData, CRestoreLog::CountKey(n), i) && removed;
        ReportLogWrite(app, outcome, removed);
    }
    bool removed = log.RemoveKey(kData, CRestoreLog::CountKey(n));
    removed = log.RemoveKey(kData, CRestoreLog::DateKey(n)) && removed;
    ReportLogWrite(app, outcome, removed);
    log.PopEntry();
    ReportLogWrite(app, outcome, log.ReadInt("info", "nIndex", 0) == n - 1);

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
