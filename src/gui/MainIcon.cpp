// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/MainIcon.h"

#include "gui/ResourceTables.h"

namespace sorakin::gui {

// Builds the icon from its base resource, then adds a file per size, such as the "_16" one for
// 16x16.
QIcon MainIcon() {
    QIcon icon(QString::fromLatin1(kMainIconPath));
    for (int size : {16, 32, 48, 64, 128}) {
        icon.addFile(QString::fromLatin1(kMainIconPath) + QStringLiteral("_%1").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace sorakin::gui
