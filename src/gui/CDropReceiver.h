// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drops of local files on the main window and the information window. A drag
// is looked at once, as it enters. No child of a window takes drops, so the
// window answers over all of it. While a worker's job runs the drop is taken
// and a box says that the window is busy; otherwise the paths go to the main
// window, after the drop has completed.

#include <QObject>

#include "gui/WindowTexts.h"

class QWidget;

namespace sorakin::gui {

class CMainWindow;
class CJobRunner;

class CDropReceiver : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kBusyLine = texts::kBusyLine;
    static constexpr const char* kBusyAdvice = texts::kBusyAdvice;

    CDropReceiver(CMainWindow& window, CJobRunner& jobs) : m_window(window), m_jobs(jobs) {}

    // Lets the widget take drops, answered here.
    void Watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a drag that holds local files may be dropped now.
    bool TakesDrops() const;

    CMainWindow& m_window;
    CJobRunner& m_jobs;
    // Whether the drag over a window holds local files (looked at as it enters).
    bool m_dragHasPaths = false;
};

} // namespace sorakin::gui
