// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CWindowUserInterface.h"

#include <type_traits>
#include <utility>

#include <QAction>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/Commands.h"
#include "messages/CTextTranslator.h"

namespace sorakin::gui {

bool CWindowUserInterface::OnWindowThread() const {
    return QThread::currentThread() == m_window.thread();
}

template <typename Call> auto CWindowUserInterface::RunOnWindowThread(Call&& call) {
    if (OnWindowThread()) {
        return call();
    }
    // Qt's blocking call orders the two threads with a semaphore of its own;
    // the hand-offs below say the same in a form ThreadSanitizer sees.
    m_handoff.fetch_add(1, std::memory_order_release);
    using Result = std::invoke_result_t<Call>;
    if constexpr (std::is_void_v<Result>) {
        QMetaObject::invokeMethod(
            &m_window,
            [this, &call] {
                m_handoff.load(std::memory_order_acquire);
                call();
                m_handoff.fetch_add(1, std::memory_order_release);
            },
            Qt::BlockingQueuedConnection);
        m_handoff.load(std::memory_order_acquire);
    } else {
        Result result{};
        QMetaObject::invokeMethod(
            &m_window,
            [this, &result, &call] {
                m_handoff.load(std::memory_order_acquire);
                result = call();
                m_handoff.fetch_add(1, std::memory_order_release);
            },
            Qt::BlockingQueuedConnection);
        m_handoff.load(std::memory_order_acquire);
        return result;
    }
}

messages::BoxAnswer CWindowUserInterface::ShowMessageBox(const std::string& text, messages::BoxButtons buttons) {
    return RunOnWindowThread([this, &text, buttons] { return CMessageBox::Show(&m_window, text, buttons); });
}

void CWindowUserInterface::SetStatusText(const std::string& text) {
    if (OnWindowThread()) {
        m_window.SetStatusTextIfChanged(QString::fromUtf8(messages::TranslateText(text)));
        return;
    }
    // A worker's progress: the newest text is shown at the window thread's next
    // turn; texts superseded before then are never painted.
    std::lock_guard lock(m_statusMutex);
    m_pendingStatus = QString::fromUtf8(messages::TranslateText(text));
    if (!m_statusPosted) {
        m_statusPosted = true;
        QMetaObject::invokeMethod(
            &m_window, [this] { ShowPendingStatus(); }, Qt::QueuedConnection);
    }
}

void CWindowUserInterface::ShowPendingStatus() {
    QString text;
    {
        std::lock_guard lock(m_statusMutex);
        text = m_pendingStatus;
        m_statusPosted = false;
    }
    m_window.SetStatusTextIfChanged(text);
}

void CWindowUserInterface::EnableMainWindow(bool enable) {
    if (!OnWindowThread()) {
        // A worker's own "enable" waits for the end of its thread.
        if (!enable) {
            RunOnWindowThread([this] { ApplyEnabled(false); });
        }
        return;
    }
    ApplyEnabled(enable);
}

void CWindowUserInterface::ApplyEnabled(bool enabled) {
    m_enabled.store(enabled);
    // The window itself stays enabled, so that the boxes it owns still take input.
    if (m_window.centralWidget() != nullptr) {
        m_window.centralWidget()->setEnabled(enabled);
    }
    m_window.menuBar()->setEnabled(enabled);
}

void CWindowUserInterface::SetRestoreControlsEnabled(bool enabled) {
    RunOnWindowThread([this, enabled] {
        if (QPushButton* button = m_window.Button(command::kButtonRestore)) {
            button->setEnabled(enabled);
        }
        if (QAction* action = m_window.MenuAction(command::kRestore)) {
            action->setEnabled(enabled);
        }
    });
}

} // namespace sorakin::gui
