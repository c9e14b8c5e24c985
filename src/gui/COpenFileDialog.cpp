#include "gui/COpenFileDialog.h"

#include <deque>
#include <mutex>

#include <QFile>
#include <QFileDialog>
#include <QStringList>

namespace sorakin::gui {

namespace {

struct TestHooks {
    std::mutex mutex;
    std::deque<std::optional<std::string>> names;
    int asked = 0;
};

TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

} // namespace

void COpenFileDialog::Configure(QFileDialog& dialog) {
    dialog.setWindowTitle(QString::fromUtf8(kTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "*.*" means every file on the system this filter comes from; here it would
    // hide names without a dot. The filter shows its text and lists every file.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QString::fromUtf8(kFilterText) + QStringLiteral(" (*)"));
}

std::optional<std::string> COpenFileDialog::GetOpenFileName(QWidget* owner) {
    {
        TestHooks& hooks = Hooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        ++hooks.asked;
        if (!hooks.names.empty()) {
            std::optional<std::string> name = hooks.names.front();
            hooks.names.pop_front();
            return name;
        }
    }
    QFileDialog dialog(owner);
    Configure(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(files.first()).toStdString();
}

void COpenFileDialog::SetNextFileName(std::optional<std::string> path) {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.names.push_back(std::move(path));
}

int COpenFileDialog::AskedCount() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    return hooks.asked;
}

void COpenFileDialog::ResetTestHooks() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.names.clear();
    hooks.asked = 0;
}

} // namespace sorakin::gui
