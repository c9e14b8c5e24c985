// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/DroppedPaths.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace sorakin::gui {

namespace {

// Turns the URLs of a drop into path bytes, in the order of the drop, and leaves out those that
// are not local files or have no path.
std::string DroppedPath(const QUrl& url) {
    std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
    // The root folder stays "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

std::vector<std::string> DroppedPaths(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.push_back(DroppedPath(url));
        }
    }
    return paths;
}

} // namespace sorakin::gui
