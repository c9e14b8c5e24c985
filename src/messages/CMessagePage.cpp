#include "messages/CMessagePage.h"

namespace sorakin {

bool CMessagePage::Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_text.empty()) {
        if (line.empty()) {
            return false;
        }
        m_text = line;
        m_lines = 1;
        return true;
    }
    // Appending in place keeps the cost per line flat (amortized growth).
    m_text.append("\r\n");
    m_text.append(line);
    ++m_lines;
    return true;
}

std::string CMessagePage::Text() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

std::size_t CMessagePage::TextSize() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text.size();
}

std::size_t CMessagePage::LineCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void CMessagePage::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.clear();
    m_lines = 0;
}

} // namespace sorakin
