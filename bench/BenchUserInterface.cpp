#include "BenchUserInterface.h"

#include "app/Commands.h"

namespace sorakin::bench {

BenchUserInterface::BenchUserInterface() {
    SetRomaji(true);
    SetChecked(command::kInfoWindow, true);
}

std::size_t BenchUserInterface::Slot(int command) {
    // The option commands are 215..242; anything else reads as unchecked.
    const int slot = command - 200;
    return slot >= 0 && slot < 64 ? static_cast<std::size_t>(slot) : 63;
}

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

bool BenchUserInterface::IsMenuChecked(int command) {
    const std::size_t slot = Slot(command);
    return slot != 63 && m_checked[slot].load();
}

void BenchUserInterface::SetChecked(int command, bool checked) {
    const std::size_t slot = Slot(command);
    if (slot != 63) {
        m_checked[slot].store(checked);
    }
}

void BenchUserInterface::SetRomaji(bool romaji) {
    SetChecked(command::kRomaji, romaji);
    SetChecked(command::kHalfWidthKatakana, !romaji);
}

std::string BenchUserInterface::LastFailureText() const {
    std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

} // namespace sorakin::bench
