// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The open-file dialog of the Open command: one existing file, the filter
// "All Files(*.*)", the title "変換するファイルを選択してください。". It starts
// in the folder a file was last opened from, else in the home folder, and shows
// the details (name, size, type, date) in full. Tests queue the chosen names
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
    static constexpr const char* kFilterText = "All Files(*.*)";

    // The chosen file's path; nullopt when the dialog was cancelled. lastFolder:
    // where a file was last opened from (empty: none).
    static std::optional<std::string> GetOpenFileName(QWidget* owner, const std::string& lastFolder);

    // The folder the dialog starts in: lastFolder while it is a folder, else
    // the user's home folder.
    static QString StartFolder(const std::string& lastFolder);
    // Builds the dialog as GetOpenFileName shows it, starting in folder.
    static void Configure(QFileDialog& dialog, const QString& folder);

    // Test hooks: the next dialog returns this instead of showing (nullopt:
    // cancelled); how many dialogs were asked for, and the folder each one
    // started in (oldest first).
    static void SetNextFileName(std::optional<std::string> path);
    static int AskedCount();
    static std::vector<QString> AskedFolders();
    static void ResetTestHooks();
};

} // namespace sorakin::gui
