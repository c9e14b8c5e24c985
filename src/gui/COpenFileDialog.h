// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The dialogs of the Open commands: one or more existing files, with the filter
// "All Files(*.*)" and the title "変換するファイルを選択してください。", or one
// or more folders, titled "変換するフォルダを選択してください。". They start in
// the folder something was last opened from, else in the home folder, and show
// the details (name, size, type, date) in full. Tests queue the chosen paths
// instead of driving the dialog.

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

class QFileDialog;
class QWidget;

namespace sorakin::gui {

class COpenFileDialog {
public:
    static constexpr const char* kTitle = QT_TRANSLATE_NOOP("Window", "変換するファイルを選択してください。");
    static constexpr const char* kFolderTitle = QT_TRANSLATE_NOOP("Window", "変換するフォルダを選択してください。");
    static constexpr const char* kFilterText = "All Files(*.*)";

    enum class Kind { Files, Folders };

    // The chosen paths, in the dialog's order; nullopt when the dialog was
    // cancelled. lastFolder: where something was last opened from (empty: none).
    static std::optional<std::vector<std::string>> GetOpenPaths(QWidget* owner, const std::string& lastFolder,
                                                                Kind kind);

    // The folder the dialog starts in: lastFolder while it is a folder, else
    // the user's home folder.
    static QString StartFolder(const std::string& lastFolder);
    // Builds the dialog as GetOpenPaths shows it, starting in folder.
    static void Configure(QFileDialog& dialog, const QString& folder, Kind kind = Kind::Files);

    // Test hooks: the next dialog returns this instead of showing (nullopt:
    // cancelled); how many dialogs were asked for, the folder each one
    // started in and what each one asked for (oldest first).
    static void SetNextFileName(std::optional<std::string> path);
    static void SetNextPaths(std::vector<std::string> paths);
    static int AskedCount();
    static std::vector<QString> AskedFolders();
    static std::vector<Kind> AskedKinds();
    static void ResetTestHooks();
};

} // namespace sorakin::gui
