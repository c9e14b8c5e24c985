#include "conversion/FileConversion.h"

#include "app/CApplication.h"
#include "app/UserInterface.h"
#include "conversion/RecordWrite.h"
#include "conversion/TagConversion.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"

#include <cerrno>

namespace sorakin {

namespace {

// A name that a rename may use: one path component, one line.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\r\n\0", 4)) == std::string::npos;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A line break inside a header would split it on the page.
std::string Displayable(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void WriteHeader(CApplication& app, const std::string& path) {
    app.messages.EndLine();
    app.messages << "[変換]" << path;
    app.messages.EndLine();
}

ItemResult RefusePath(CApplication& app, const std::string& path, const char* reason) {
    WriteHeader(app, Displayable(path));
    app.messages << reason;
    app.messages.EndLine();
    return ItemResult{0, true};
}

// What the rename uses of the converter's output: one space before the
// extension removed, the file-name table applied.
std::string FinishName(CApplication& app, std::string converted) {
    RemoveSpaceBeforeExtension(converted);
    app.filenameTable.Apply(converted);
    return converted;
}

void RenameFailed(CApplication& app, const std::string& name, bool tooLong) {
    app.messages << (tooLong ? "[◆エラー]名前が長すぎます : " : "[◆エラー]リネーム失敗 : ") << name;
    app.messages.EndLine();
}

// The rename itself, with the file-name table already applied to newName. The
// record goes into the log before the rename, naming the name about to be
// tried: a free one, with a clash suffix when the converted name is taken.
int RenameConverted(CApplication& app, const std::string& folder, const std::string& oldName,
                    const std::string& newName, bool& failed, bool& tooLong) {
    tooLong = false;
    if (newName == oldName) {
        return 0;
    }
    if (!IsPlainName(newName)) {
        RenameFailed(app, newName, false);
        return -1;
    }
    const int record = app.restoreLog.RecordCount();
    bool recorded = false;
    std::string tried = newName;
    for (int counter = 2;;) {
        while (platform::PathExists(folder + tried)) {
            tried = InsertClashSuffix(newName, counter++);
        }
        if (platform::IsNameTooLong(tried)) {
            app.restoreLog.DropRecordsFrom(record);
            RenameFailed(app, tried, true);
            tooLong = true;
            return -1;
        }
        const RecordWrite written = recorded ? RetryLogWrite(app, [&] { return app.restoreLog.ReplaceLastData(tried); })
                                             : WriteRecord(app, folder + oldName, CRestoreLog::kRenameType, tried);
        if (written != RecordWrite::Written) {
            app.restoreLog.DropRecordsFrom(record);
            if (written == RecordWrite::Aborted) {
                return -2;
            }
            failed = true; // Ignore: the item keeps its name
            return 0;
        }
        recorded = true;
        int error = 0;
        const platform::RenameResult result = platform::RenameNoReplace(folder + oldName, folder + tried, &error);
        if (result == platform::RenameResult::Ok) {
            break;
        }
        if (result == platform::RenameResult::TargetExists && platform::PathExists(folder + tried)) {
            continue; // taken since we looked: the next name
        }
        // The rename did not happen: its record goes. One left behind (the log
        // could not be written) names a change that never happened, which a
        // restore passes over.
        app.restoreLog.DropRecordsFrom(record);
        if (error == ENAMETOOLONG) {
            RenameFailed(app, tried, true);
            tooLong = true;
            return -1;
        }
        RenameFailed(app, tried, false);
        return -1;
    }
    app.changedFolders.Add(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder);
    app.messages << "\t名前：" << oldName << " -> " << tried;
    app.messages.EndLine();
    return 1;
}

} // namespace

std::string InsertClashSuffix(const std::string& base, int n) {
    // Built by appending: GCC 12 at -O3 warns falsely about "(" + std::string.
    std::string suffix = "(";
    suffix += std::to_string(n);
    suffix += ')';
    std::size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return base + suffix;
    }
    return base.substr(0, dot) + suffix + base.substr(dot);
}

void RemoveSpaceBeforeExtension(std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return;
    }
    if (name[dot - 1] == ' ') {
        name.erase(dot - 1, 1);
    }
}

std::string ConvertName(CApplication& app, const std::string& name) {
    return FinishName(app, app.converter.Convert(name));
}

int RenameItem(CApplication& app, const std::string& folder, const std::string& oldName, const std::string& newName) {
    std::string name = newName;
    app.filenameTable.Apply(name);
    bool failed = false;
    bool tooLong = false;
    return RenameConverted(app, folder, oldName, name, failed, tooLong);
}

BoxAnswer AskWriteFailure(CApplication& app, const std::string& path) {
    std::string text = "書き込みに失敗しました。\n";
    text += "パス：";
    text += path;
    text += "\n\nファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してくださ"
            "い。";
    return app.ui.ShowMessageBox(text, BoxButtons::AbortRetryIgnore);
}

BoxAnswer AskNameTooLong(CApplication& app, const std::string& path) {
    std::string text = "書き込みに失敗しました。\n";
    text += "パス：";
    text += path;
    text += "\n\n変換後の名前が長すぎます（255バイトまで）。";
    return app.ui.ShowMessageBox(text, BoxButtons::AbortRetryIgnore);
}

ItemResult ConvertItem(CApplication& app, const std::string& givenPath) {
    std::string path = givenPath;
    if (HasLineBreak(path)) {
        // A record is one line of the log: such an item could never be restored.
        return RefusePath(app, path, "[◆エラー]改行を含むパスは変換できません");
    }
    if (!path.empty() && path.front() != '/') {
        // The log keeps full paths, so that a restore works from any folder.
        std::string cwd = platform::GetCurrentDir();
        if (cwd.empty()) {
            return RefusePath(app, path, "[◆エラー]現在のフォルダが読み取れないため、相対パスは変換できません");
        }
        path = (cwd.back() != '/' ? cwd + "/" : cwd) + path;
    }
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return RefusePath(app, givenPath, "[◆エラー]名前のないパスは変換できません");
    }

    ItemResult result;
    WriteHeader(app, folder + name);

    bool tagError = false;
    int t = ConvertFileTags(app, path, &tagError);
    while (t == -1) {
        BoxAnswer answer = AskWriteFailure(app, path);
        if (answer == BoxAnswer::Ignore) {
            t = 0;
            result.failed = true;
        } else if (answer == BoxAnswer::Abort) {
            result.code = -1;
            return result;
        } else {
            t = ConvertFileTags(app, path, &tagError);
        }
    }
    result.failed = result.failed || tagError;
    if (t == -2) {
        // Abort before the tags were saved: nothing of this item changed.
        result.code = -1;
        return result;
    }

    const std::string converted = app.converter.Convert(name);
    // Without a dictionary the converter gives its input back; only then is it
    // worth asking (which costs two file opens per item).
    if (converted == name && !app.converter.IsAvailable()) {
        result.failed = true;
    }
    const std::string newName = FinishName(app, converted);
    bool tooLong = false;
    int r = RenameConverted(app, folder, name, newName, result.failed, tooLong);
    while (r == -1) {
        BoxAnswer answer = tooLong ? AskNameTooLong(app, path) : AskWriteFailure(app, path);
        if (answer == BoxAnswer::Ignore) {
            r = 0;
            result.failed = true;
        } else if (answer == BoxAnswer::Abort) {
            result.code = t != 0 ? -2 : -1;
            return result;
        } else {
            r = RenameConverted(app, folder, name, newName, result.failed, tooLong);
        }
    }
    if (r == -2) {
        // Abort before the rename: the entry is kept only if it holds this item's tags.
        result.code = t != 0 ? -2 : -1;
        return result;
    }
    result.code = (r != 0 || t != 0) ? 1 : 0;
    return result;
}

int ConvertPath(CApplication& app, const std::string& path) {
    return ConvertItem(app, path).code;
}

} // namespace sorakin
