// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CTerminationWatcher.h"

#include <csignal>

#include <QWidget>

#include "gui/CMainWindow.h"

namespace sorakin::gui {

namespace {

// Polls for termination signals: the constructor installs one handler for all three and starts a
// timer, and every 200 ms Check closes the window if this flag is set. It is a volatile
// sig_atomic_t because a signal handler may write to little else.
volatile std::sig_atomic_t g_requested = 0;

extern "C" void OnTerminationSignal(int) {
    g_requested = 1;
}

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kCheckIntervalMs = 200;

} // namespace

CTerminationWatcher::CTerminationWatcher(QWidget* window) : m_window(window) {
    g_requested = 0;
    for (int signal : kSignals) {
        std::signal(signal, OnTerminationSignal);
    }
    connect(&m_timer, &QTimer::timeout, this, &CTerminationWatcher::Check);
    m_timer.start(kCheckIntervalMs);
}

CTerminationWatcher::~CTerminationWatcher() {
    for (int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
}

void CTerminationWatcher::Check() {
    if (g_requested == 0) {
        return;
    }
    // Cleared before closing, so signals between two checks make one request and a later signal
    // can ask again.
    g_requested = 0;
    // Like the close box, but nobody is asked: a running job ends first.
    if (auto* main = qobject_cast<CMainWindow*>(m_window)) {
        main->CloseAfterJob();
        return;
    }
    m_window->close();
}

} // namespace sorakin::gui
