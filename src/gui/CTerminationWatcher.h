// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a close request of the main window, so
// that the program ends the ordinary way: the settings are written and a
// running job finishes first. The handler only sets a flag; the window thread
// picks it up.

#include <QObject>
#include <QTimer>

class QWidget;

namespace sorakin::gui {

class CTerminationWatcher : public QObject {
    Q_OBJECT

public:
    explicit CTerminationWatcher(QWidget* window);
    ~CTerminationWatcher() override;
    CTerminationWatcher(const CTerminationWatcher&) = delete;
    CTerminationWatcher& operator=(const CTerminationWatcher&) = delete;

private:
    void Check();

    QWidget* m_window;
    QTimer m_timer;
};

} // namespace sorakin::gui
