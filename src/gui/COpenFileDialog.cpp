// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/COpenFileDialog.h"

#include "gui/WindowCatalogue.h"

#include <deque>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>

namespace sorakin::gui {

namespace {

struct TestHooks {
    std::mutex mutex;
    std::deque<std::optional<std::string>> names;
    int asked = 0;
    std::vector<QString> folders;
};

TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

// The columns of the detail view, as QFileSystemModel numbers them.
constexpr int kNameColumn = 0;
constexpr int kColumnCount = 4;

// The default size in average character widths: room for a long name beside
// the size, a type such as "plain text document" and a date with seconds.
constexpr int kWidthInCharacters = 130;
constexpr int kHeightInCharacters = 72;

void ShowDetailsInFull(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    // Qt's own dialog (the desktop's may be used instead, and has no such view):
    // size, type and date always as wide as their longest text, the name in the
    // rest of the width.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        for (int column = 0; column < kColumnCount; ++column) {
            header->setSectionResizeMode(column,
                                         column == kNameColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
        }
    }
    const int unit = dialog.fontMetrics().averageCharWidth();
    dialog.resize(dialog.sizeHint().expandedTo(QSize(unit * kWidthInCharacters, unit * kHeightInCharacters)));
}

} // namespace

QString COpenFileDialog::StartFolder(const std::string& lastFolder) {
    if (!lastFolder.empty()) {
        const QString folder = QFile::decodeName(QByteArray::fromStdString(lastFolder));
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

void COpenFileDialog::Configure(QFileDialog& dialog, const QString& folder) {
    dialog.setWindowTitle(WindowText(kWindowContext, kTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // "*.*" means every file on the system this filter comes from; here it would
    // hide names without a dot. The filter shows its text and lists every file.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QString::fromUtf8(kFilterText) + QStringLiteral(" (*)"));
    dialog.setDirectory(folder);
    ShowDetailsInFull(dialog);
}

std::optional<std::string> COpenFileDialog::GetOpenFileName(QWidget* owner, const std::string& lastFolder) {
    const QString folder = StartFolder(lastFolder);
    {
        TestHooks& hooks = Hooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        ++hooks.asked;
        hooks.folders.push_back(folder);
        if (!hooks.names.empty()) {
            std::optional<std::string> name = hooks.names.front();
            hooks.names.pop_front();
            return name;
        }
    }
    QFileDialog dialog(owner);
    Configure(dialog, folder);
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

std::vector<QString> COpenFileDialog::AskedFolders() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    return hooks.folders;
}

void COpenFileDialog::ResetTestHooks() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.names.clear();
    hooks.asked = 0;
    hooks.folders.clear();
}

} // namespace sorakin::gui
