#include "support/FakeUserInterface.h"

#include "app/Commands.h"

namespace sorakin::test {

FakeUserInterface::FakeUserInterface() {
    // The options as a first start without a settings file leaves them.
    m_checked[command::kRomaji] = true;
    m_checked[command::kConvertTags] = true;
    m_checked[command::kConfirmConversion] = true;
    m_checked[command::kConfirmRestore] = true;
}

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

bool FakeUserInterface::IsMenuChecked(int command) {
    std::lock_guard lock(m_mutex);
    auto it = m_checked.find(command);
    return it != m_checked.end() && it->second;
}

void FakeUserInterface::SetRestoreControlsEnabled(bool enabled) {
    std::lock_guard lock(m_mutex);
    restoreControls.push_back(enabled);
}

void FakeUserInterface::SetChecked(int command, bool checked) {
    std::lock_guard lock(m_mutex);
    m_checked[command] = checked;
}

void FakeUserInterface::QueueAnswer(BoxAnswer answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

} // namespace sorakin::test
