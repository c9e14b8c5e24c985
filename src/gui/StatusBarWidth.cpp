// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/StatusBarWidth.h"

#include <algorithm>

namespace sorakin::gui {

int StatusBarWidthFor(const QFontMetrics& metrics, const QStringList& texts, const QStringList& besideWidget,
                      int widgetWidth) {
    int width = 0;
    for (const QString& text : texts) {
        width = std::max(width, metrics.horizontalAdvance(text) + kStatusTextMargins);
    }
    for (const QString& text : besideWidget) {
        width =
            std::max(width, metrics.horizontalAdvance(text) + kStatusTextMargins + kStatusWidgetSpacing + widgetWidth);
    }
    return width;
}

} // namespace sorakin::gui
