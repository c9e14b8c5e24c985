// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CMessagePage.h"

#include <algorithm>
#include <string_view>

namespace sorakin::messages {

namespace {

// Blocks start small for a short page and grow up to a size whose allocation
// and first touch cost per byte what the smaller ones do.
constexpr std::size_t kFirstBlock = 64 * 1024;
constexpr std::size_t kLargestBlock = 1024 * 1024;

} // namespace

bool CMessagePage::Add(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lines == 0 && line.empty()) {
        return false;
    }
    const std::size_t separator = m_lines == 0 ? 0 : 2;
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
    m_lineLengths.push_back(line.size());
    while (m_limit != 0 && m_lines > m_limit) {
        DropOldestLine();
    }
    return true;
}

void CMessagePage::SetLineLimit(std::size_t limit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_limit = limit;
}

void CMessagePage::DropOldestLine() {
    // A line never spans two blocks; the separator after it may open the next one.
    m_frontOffset += m_lineLengths.front();
    for (std::size_t separator = 2; separator > 0; --separator) {
        if (m_frontOffset == m_blocks.front().size()) {
            m_blocks.pop_front();
            m_frontOffset = 0;
        }
        ++m_frontOffset;
    }
    m_size -= m_lineLengths.front() + 2;
    m_lineLengths.pop_front();
    --m_lines;
}

std::string CMessagePage::Text() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    text.reserve(m_size);
    for (const std::string& block : m_blocks) {
        text.append(text.empty() && &block == &m_blocks.front() ? std::string_view(block).substr(m_frontOffset)
                                                                : std::string_view(block));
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
    m_frontOffset = 0;
    m_lineLengths.clear();
    m_size = 0;
    m_lines = 0;
}

} // namespace sorakin::messages
