// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CMessagePage.h"

#include <algorithm>

namespace sorakin::messages {

namespace {

// Blocks start small for a short page and grow up to a size whose allocation
// and first touch cost per byte what the smaller ones do.
constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;

} // namespace

bool CMessagePage::Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_size == 0 && line.empty()) {
        return false;
    }
    const std::size_t separator = m_size == 0 ? 0 : 2;
    const std::size_t need = separator + line.size();
    if (m_blocks.empty() || m_blocks.back().capacity() - m_blocks.back().size() < need) {
        // A full block stays where it is: growing one string would copy the whole page.
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(need, std::clamp(m_size, kFirstBlock, kLargestBlock)));
    }
    std::string& block = m_blocks.back();
    if (separator != 0) {
        block.append("\r\n");
    }
    block.append(line);
    m_size += need;
    ++m_lines;
    return true;
}

std::string CMessagePage::Text() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    text.reserve(m_size);
    for (const std::string& block : m_blocks) {
        text.append(block);
    }
    return text;
}

std::size_t CMessagePage::TextSize() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_size;
}

std::size_t CMessagePage::LineCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

void CMessagePage::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blocks.clear();
    m_size = 0;
    m_lines = 0;
}

} // namespace sorakin::messages
