// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The style of the main menu's popups: a greyed item can still be highlighted,
// by the mouse and by the arrow keys, so that the status bar shows its help
// (Restore reads "直前の変換を元に戻します" even while there is nothing to undo).
// Choosing a greyed item still does nothing.

#include <QProxyStyle>

namespace sorakin::gui {

class CMenuStyle : public QProxyStyle {
    Q_OBJECT

public:
    CMenuStyle() = default;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace sorakin::gui
