// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Watches the main window and its widgets for the status bar's help: a
// button's help text while the mouse is over it (nothing elsewhere), the menu
// items' help left alone over a submenu or a separator, and the arrow keys
// walking the focus round the four buttons.

#include <QObject>

class QPushButton;

namespace sorakin::gui {

class CMainWindow;

class CStatusHelpFilter : public QObject {
    Q_OBJECT

public:
    explicit CStatusHelpFilter(CMainWindow& window) : m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MoveButtonFocus(QPushButton* from, bool forward);

    CMainWindow& m_window;
};

} // namespace sorakin::gui
