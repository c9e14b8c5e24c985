// SPDX-License-Identifier: GPL-2.0-or-later
#include "BenchUserInterface.h"

namespace sorakin::bench {

messages::BoxAnswer BenchUserInterface::ShowMessageBox(const std::string& text, messages::BoxButtons buttons) {
    switch (buttons) {
    case messages::BoxButtons::YesNo:
        return messages::BoxAnswer::Yes;
    case messages::BoxButtons::Ok:
        return messages::BoxAnswer::Ok;
    case messages::BoxButtons::AbortRetryIgnore:
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        break;
    }
    // The two button sets that offer a retry arrive here. The counter is atomic and needs no lock,
    // but the text is a string that LastFailureText may copy from another thread, so it is written
    // under the mutex.
    ++m_failureBoxes;
    std::lock_guard lock(m_mutex);
    m_lastFailure = text;
    return messages::BoxAnswer::Abort;
}

void BenchUserInterface::SetStatusText(const std::string& text) {
    ++m_statusTexts;
    // The lock guards the string alone; the counter above is atomic.
    std::lock_guard lock(m_mutex);
    m_status = text;
}

std::string BenchUserInterface::LastFailureText() const {
    std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

} // namespace sorakin::bench
