// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/StatusBarWidth.h"

#include <algorithm>

#include <QWidget>

#include "jobs/Progress.h"
#include "messages/CTextTranslator.h"

namespace sorakin::gui {

// Finds the widest need among the texts: each takes its drawn width plus margins, and those beside
// a widget also the spacing and that widget's width. JobStatusBarWidth feeds it translated texts,
// as widths differ by language.
int StatusBarWidthFor(const QFontMetrics& metrics, const QStringList& texts, const QStringList& besideWidget,
                      int widgetWidth) {
    int width = 0;
    for (const QString& text : texts) {
        width = std::max(width, metrics.horizontalAdvance(text) + kStatusTextMargins);
    }
    for (const QString& text : besideWidget) {
        // With a 60 pixel widget, a 100 pixel text needs 100 + 24 + 8 + 60 = 192.
        width =
            std::max(width, metrics.horizontalAdvance(text) + kStatusTextMargins + kStatusWidgetSpacing + widgetWidth);
    }
    return width;
}

int JobStatusBarWidth(const QFontMetrics& metrics, QStringList helpTexts, const QWidget* stopButton) {
    helpTexts << QString::fromStdString(messages::TranslateText(jobs::ProgressText(0, 0)));
    // A job's progress shows beside the Stop button; its counts are seldom this long.
    const QStringList progress{QString::fromStdString(messages::TranslateText(jobs::ProgressText(99999, 99999)))};
    const int stopWidth = stopButton != nullptr ? stopButton->sizeHint().width() : 0;
    // The longest progress text is measured beside the button.
    return StatusBarWidthFor(metrics, helpTexts, progress, stopWidth);
}

} // namespace sorakin::gui
