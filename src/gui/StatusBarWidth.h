// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How wide the status bar must be for its texts to show whole in the font it
// draws them with.

#include <QFontMetrics>
#include <QStringList>

class QWidget;

namespace sorakin::gui {

// What a status bar takes round a text: QStatusBar draws a message from 6 px
// after its left edge to 12 px before its right one, and its label sits inside
// the bar's margins.
inline constexpr int kStatusTextMargins = 24;
// Between the label and a permanent widget beside it.
inline constexpr int kStatusWidgetSpacing = 8;

// texts: shown alone (a menu item's or a button's help); besideWidget: shown
// while a permanent widget of widgetWidth pixels takes the bar's right end
// (a job's progress beside its Stop button).
int StatusBarWidthFor(const QFontMetrics& metrics, const QStringList& texts, const QStringList& besideWidget,
                      int widgetWidth);
// The main window's: helpTexts shown alone, and a job's progress beside its
// Stop button (none before the button is made).
int JobStatusBarWidth(const QFontMetrics& metrics, QStringList helpTexts, const QWidget* stopButton);

} // namespace sorakin::gui
