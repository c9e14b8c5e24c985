#pragma once
// The open-file dialog of the Open command: one existing file, the filter
// "All Files(*.*)", the title "変換するファイルを選択してください。". Tests
// queue the chosen names instead of driving the dialog.

#include <optional>
#include <string>

#include <QString>

class QFileDialog;
class QWidget;

namespace sorakin::gui {

class COpenFileDialog {
public:
    static constexpr const char* kTitle = "変換するファイルを選択してください。";
    static constexpr const char* kFilterText = "All Files(*.*)";

    // The chosen file's path; nullopt when the dialog was cancelled.
    static std::optional<std::string> GetOpenFileName(QWidget* owner);

    // Builds the dialog as GetOpenFileName shows it.
    static void Configure(QFileDialog& dialog);

    // Test hooks: the next dialog returns this instead of showing (nullopt:
    // cancelled); how many dialogs were asked for.
    static void SetNextFileName(std::optional<std::string> path);
    static int AskedCount();
    static void ResetTestHooks();
};

} // namespace sorakin::gui
