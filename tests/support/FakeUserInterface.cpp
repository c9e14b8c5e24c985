// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/FakeUserInterface.h"

namespace sorakin::test {

BoxAnswer FakeUserInterface::ShowMessageBox(const std::string& text, BoxButtons buttons) {
    std::lock_guard lock(m_mutex);
    boxes.push_back({text, buttons});
    if (!m_answers.empty()) {
        BoxAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case BoxButtons::YesNo:
        return BoxAnswer::Yes;
    case BoxButtons::AbortRetryIgnore:
        return BoxAnswer::Abort;
    case BoxButtons::Ok:
        return BoxAnswer::Ok;
    }
    return BoxAnswer::Ok;
}

void FakeUserInterface::SetStatusText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    statusTexts.push_back(text);
}

void FakeUserInterface::EnableMainWindow(bool enable) {
    std::lock_guard lock(m_mutex);
    enableCalls.push_back(enable);
    m_enabled = enable;
}

void FakeUserInterface::SetRestoreControlsEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    restoreControls.push_back(enabled);
}

void FakeUserInterface::QueueAnswer(BoxAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

} // namespace sorakin::test
