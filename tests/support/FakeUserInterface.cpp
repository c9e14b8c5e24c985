// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/FakeUserInterface.h"

namespace sorakin::test {

// Records calls in the public vectors and answers boxes from a queue, so a test scripts a dialogue
// first and inspects it afterwards. QueueAnswer fills the queue and ShowMessageBox takes one
// answer per box from its front. The methods here share one mutex, but the public vectors can be
// read without it, so read them once the calling threads are done.
messages::BoxAnswer FakeUserInterface::ShowMessageBox(const std::string& text, messages::BoxButtons buttons) {
    std::lock_guard lock(m_mutex);
    boxes.push_back({text, buttons});
    // A queued answer is returned whatever the buttons are; they decide only when the queue is
    // empty.
    if (!m_answers.empty()) {
        messages::BoxAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case messages::BoxButtons::YesNo:
        return messages::BoxAnswer::Yes;
    case messages::BoxButtons::AbortRetryIgnore:
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        return messages::BoxAnswer::Abort;
    case messages::BoxButtons::Ok:
        return messages::BoxAnswer::Ok;
    }
    return messages::BoxAnswer::Ok;
}

void FakeUserInterface::SetStatusText(const std::string& text) {
    std::lock_guard lock(m_mutex);
    statusTexts.push_back(text);
}

void FakeUserInterface::EnableMainWindow(bool enable) {
    std::lock_guard lock(m_mutex);
    enableCalls.push_back(enable);
    // Atomic, because IsMainWindowEnabled reads it without the mutex.
    m_enabled = enable;
}

void FakeUserInterface::SetRestoreControlsEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    restoreControls.push_back(enabled);
}

void FakeUserInterface::QueueAnswer(messages::BoxAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

} // namespace sorakin::test
