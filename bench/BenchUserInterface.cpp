// SPDX-License-Identifier: GPL-2.0-or-later
#include "BenchUserInterface.h"

namespace sorakin::bench {

BoxAnswer BenchUserInterface::ShowMessageBox(const std::string& text, BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return BoxAnswer::Yes;
    case BoxButtons::Ok:
        return BoxAnswer::Ok;
    case BoxButtons::AbortRetryIgnore:
        break;
    }
    ++m_failureBoxes;
    std::lock_guard lock(m_mutex);
    m_lastFailure = text;
    return BoxAnswer::Abort;
}

void BenchUserInterface::SetStatusText(const std::string& text) {
    ++m_statusTexts;
    std::lock_guard lock(m_mutex);
    m_status = text;
}

std::string BenchUserInterface::LastFailureText() const {
    std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

} // namespace sorakin::bench
