// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CStatusHelpFilter.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStatusTipEvent>

#include "gui/CMainWindow.h"
#include "gui/ResourceTables.h"
#include "gui/WindowCatalogue.h"

namespace sorakin::gui {

bool CStatusHelpFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &m_window) {
        // On the window itself only the menu items' help: a submenu or a
        // separator under the mouse leaves the status bar as it is.
        if (type != QEvent::StatusTip) {
            return false;
        }
        const auto* tip = static_cast<QStatusTipEvent*>(event);
        return tip->tip().isEmpty() && qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    }
    QWidget* client = m_window.centralWidget();
    if (type == QEvent::Enter && watched == client) {
        // Entering a button enters the client area first: the button's own
        // Enter follows, so the help text is not cleared in between.
        const auto* enter = static_cast<QEnterEvent*>(event);
        if (qobject_cast<QPushButton*>(client->childAt(enter->position().toPoint())) != nullptr) {
            return false;
        }
    }
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        QString help;
        for (const ButtonEntry& entry : MainButtons()) {
            if (watched == m_window.Button(entry.command)) {
                help = WindowText(kResourceContext, entry.help);
            }
        }
        m_window.SetStatusTextIfChanged(help);
    } else if (type == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (button != nullptr &&
            (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
            return MoveButtonFocus(button, key == Qt::Key_Down || key == Qt::Key_Right);
        }
    }
    return false;
}

bool CStatusHelpFilter::MoveButtonFocus(QPushButton* from, bool forward) {
    // The arrow keys walk the four buttons round, skipping disabled ones.
    std::vector<QPushButton*> order;
    for (const ButtonEntry& entry : MainButtons()) {
        order.push_back(m_window.Button(entry.command));
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) {
        return false;
    }
    const std::size_t count = order.size();
    std::size_t index = static_cast<std::size_t>(at - order.begin());
    for (std::size_t step = 1; step < count; ++step) {
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        if (order[index]->isEnabled()) {
            order[index]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

} // namespace sorakin::gui
