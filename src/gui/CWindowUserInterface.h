// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user interface the core is given for the main window. The core may call
// from a worker thread: every call that touches a widget is carried out on the
// window thread before the worker goes on, except status texts, which are
// coalesced so that a busy worker is never held up by painting.

#include <atomic>
#include <mutex>
#include <string>

#include <QString>

#include "messages/UserInterface.h"

namespace sorakin::gui {

class CMainWindow;

class CWindowUserInterface final : public messages::IUserInterface {
public:
    explicit CWindowUserInterface(CMainWindow& window) : m_window(window) {}
    CWindowUserInterface(const CWindowUserInterface&) = delete;
    CWindowUserInterface& operator=(const CWindowUserInterface&) = delete;

    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) override;
    // A notice has nothing to decide: OK alone.
    void ShowNotice(const std::string& text) override { ShowMessageBox(text, messages::BoxButtons::Ok); }
    void SetStatusText(const std::string& text) override;
    void EnableMainWindow(bool enable) override;
    bool IsMainWindowEnabled() override { return m_enabled.load(); }
    void SetRestoreControlsEnabled(bool enabled) override;

    // Enables or disables the buttons and the menu at once; window thread only.
    void ApplyEnabled(bool enabled);

private:
    bool OnWindowThread() const;
    // Runs the call on the window thread and waits for it.
    template <typename Call> auto RunOnWindowThread(Call&& call);
    void ShowPendingStatus();

    CMainWindow& m_window;

    std::mutex m_statusMutex;
    // Orders a worker's blocking call to the window thread (see RunOnWindowThread).
    std::atomic<unsigned> m_handoff{0};
    QString m_pendingStatus;
    bool m_statusPosted = false;

    std::atomic<bool> m_enabled{true};
};

} // namespace sorakin::gui
