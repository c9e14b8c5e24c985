// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The local files of a drop on the main window, as the jobs take them.

#include <string>
#include <vector>

class QMimeData;

namespace sorakin::gui {

// Each dropped local file's path in its bytes, without trailing slashes, so
// that its last component names the item; empty when none is local.
std::vector<std::string> DroppedPaths(const QMimeData* mime);

} // namespace sorakin::gui
