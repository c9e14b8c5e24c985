// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user interface the benchmark runs the core with: every
// question answered Yes, a failed write answered Abort (and counted, since a
// benchmark run must have none), the status text kept as the window would.

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>

#include "messages/UserInterface.h"

namespace sorakin::bench {

class BenchUserInterface : public messages::IUserInterface {
public:
    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) override;
    void SetStatusText(const std::string& text) override;
    void EnableMainWindow(bool enable) override { m_enabled.store(enable); }
    bool IsMainWindowEnabled() override { return m_enabled.load(); }
    void SetRestoreControlsEnabled(bool enabled) override { m_restoreEnabled.store(enabled); }

    std::size_t FailureBoxes() const { return m_failureBoxes.load(); }
    std::string LastFailureText() const;
    std::size_t StatusTexts() const { return m_statusTexts.load(); }

private:
    std::atomic<bool> m_enabled{true};
    std::atomic<bool> m_restoreEnabled{false};
    std::atomic<std::size_t> m_failureBoxes{0};
    std::atomic<std::size_t> m_statusTexts{0};
    mutable std::mutex m_mutex;
    std::string m_status;
    std::string m_lastFailure;
};

} // namespace sorakin::bench
