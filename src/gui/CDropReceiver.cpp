// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CDropReceiver.h"

#include <string>
#include <utility>
#include <vector>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QWidget>

#include "gui/CJobRunner.h"
#include "gui/CMainWindow.h"
#include "gui/DroppedPaths.h"

namespace sorakin::gui {

void CDropReceiver::Watch(QWidget& widget) {
    widget.setAcceptDrops(true);
    // The filter sees the widget's events before the widget does, so no subclass is needed to
    // answer drags.
    widget.installEventFilter(this);
}

bool CDropReceiver::TakesDrops() const {
    if (m_window.HasEnded()) {
        return false;
    }
    // A running job accepts the drop only so that the busy box can answer it. Without one, the
    // main window must be enabled and no open job running.
    return m_jobs.IsJobRunning() || (m_window.IsMainWindowEnabled() && !m_jobs.IsOpenJobRunning());
}

bool CDropReceiver::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // Kept for the moves that follow, which then need not read the paths again; whether drops
        // are taken is asked anew each time.
        m_dragHasPaths = !DroppedPaths(enter->mimeData()).empty();
        enter->setAccepted(m_dragHasPaths && TakesDrops());
        return true;
    }
    case QEvent::DragMove:
        event->setAccepted(m_dragHasPaths && TakesDrops());
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> paths = DroppedPaths(drop->mimeData());
        drop->setAccepted(!paths.empty() && TakesDrops());
        if (!drop->isAccepted()) {
            return true;
        }
        // Handled after the drop has completed, so that the source is not kept
        // waiting while a box is up.
        const bool busy = m_jobs.IsJobRunning();
        // The busy state is the one at the moment of the drop, even if the job ends before this
        // queued call runs. The paths are moved into the call because the event and its data do
        // not outlive the handler.
        QMetaObject::invokeMethod(
            &m_window,
            [this, busy, paths = std::move(paths)] {
                if (busy) {
                    m_window.ShowMessageBox(std::string(kBusyLine) + "\n" + kBusyAdvice, messages::BoxButtons::Ok);
                    return;
                }
                m_window.OnDropFiles(paths);
            },
            Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    // Events other than the three drag events go on to the widget as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace sorakin::gui
