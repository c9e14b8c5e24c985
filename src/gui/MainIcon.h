// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's icon "ICON_MAIN", with every size drawn for it.

#include <QIcon>

namespace sorakin::gui {

QIcon MainIcon();

} // namespace sorakin::gui
