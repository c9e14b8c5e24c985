// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/COpenFileDialog.h"

#include "gui/WindowCatalogue.h"

#include <deque>
#include <mutex>

#include <QAbstractItemView>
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
    std::deque<std::optional<std::vector<std::string>>> paths;
    int asked = 0;
    std::vector<QString> folders;
    std::vector<COpenFileDialog::Kind> kinds;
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
        QString folder = QFile::decodeName(QByteArray::fromStdString(lastFolder));
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

// Qt's own folder dialog takes one folder; its views take several.
void ChooseSeveralFolders(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        if (view->objectName() == QLatin1String("listView") || view->objectName() == QLatin1String("treeView")) {
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
}

void COpenFileDialog::Configure(QFileDialog& dialog, const QString& folder, Kind kind) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (kind == Kind::Folders) {
        dialog.setWindowTitle(WindowText(kWindowContext, kFolderTitle));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        ChooseSeveralFolders(dialog);
        dialog.setDirectory(folder);
        ShowDetailsInFull(dialog);
        return;
    }
    dialog.setWindowTitle(WindowText(kWindowContext, kTitle));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // "*.*" means every file on the system this filter comes from; here it would
    // hide names without a dot. The filter shows its text and lists every file.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilter(QString::fromUtf8(kFilterText) + QStringLiteral(" (*)"));
    dialog.setDirectory(folder);
    ShowDetailsInFull(dialog);
}

std::optional<std::vector<std::string>> COpenFileDialog::GetOpenPaths(QWidget* owner, const std::string& lastFolder,
                                                                      Kind kind) {
    const QString folder = StartFolder(lastFolder);
    {
        TestHooks& hooks = Hooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        ++hooks.asked;
        hooks.folders.push_back(folder);
        hooks.kinds.push_back(kind);
        if (!hooks.paths.empty()) {
            std::optional<std::vector<std::string>> paths = hooks.paths.front();
            hooks.paths.pop_front();
            return paths;
        }
    }
    QFileDialog dialog(owner);
    Configure(dialog, folder, kind);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (const QString& path : dialog.selectedFiles()) {
        if (!path.isEmpty()) {
            paths.push_back(QFile::encodeName(path).toStdString());
        }
    }
    if (paths.empty()) {
        return std::nullopt;
    }
    return paths;
}

void COpenFileDialog::SetNextFileName(std::optional<std::string> path) {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    if (path) {
        hooks.paths.push_back(std::vector<std::string>{std::move(*path)});
    } else {
        hooks.paths.emplace_back(std::nullopt);
    }
}

void COpenFileDialog::SetNextPaths(std::vector<std::string> paths) {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.paths.emplace_back(std::move(paths));
}

std::vector<COpenFileDialog::Kind> COpenFileDialog::AskedKinds() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    return hooks.kinds;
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
    hooks.paths.clear();
    hooks.asked = 0;
    hooks.folders.clear();
    hooks.kinds.clear();
}

} // namespace sorakin::gui
