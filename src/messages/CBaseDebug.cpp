// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CBaseDebug.h"

#include <cstdio>

#include "messages/CTextTranslator.h"

namespace sorakin::messages {

// Collects pieces of text in m_buffer and turns them into finished lines for the page. Each <<
// form ends in Append, except that a constant text first passes WriteConstant, which may call
// EndLine instead. EndLine takes the buffer and gives it to AddLine, which translates the line and
// then shows, keeps or drops it. The mutex is not recursive, so it is held just for short accesses
// to the fields and released before another locking method, the translator or the page is called.
std::size_t CBaseDebug::Length(const char* text, std::size_t size) {
    std::size_t length = 0;
    while (length < size && text[length] != '\0') {
        ++length;
    }
    return length;
}

void CBaseDebug::SetPage(IMessagePage* page) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_page = page;
}

CBaseDebug& CBaseDebug::WriteConstant(std::string_view text) {
    // The whole piece must be the line break: "abc\n" is appended with its newline and ends
    // nothing.
    if (text == "\n" || text == "\r\n") {
        EndLine();
        return *this;
    }
    return Append(text);
}

CBaseDebug& CBaseDebug::Append(std::string_view text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_buffer.append(text);
    return *this;
}

CBaseDebug& CBaseDebug::operator<<(const std::string& text) {
    return Append(text);
}
CBaseDebug& CBaseDebug::operator<<(std::string_view text) {
    return Append(text);
}
CBaseDebug& CBaseDebug::operator<<(char character) {
    return Append(std::string_view(&character, 1));
}
CBaseDebug& CBaseDebug::operator<<(int value) {
    return Append(std::to_string(value));
}
CBaseDebug& CBaseDebug::operator<<(unsigned value) {
    return Append(std::to_string(value));
}
CBaseDebug& CBaseDebug::operator<<(long value) {
    return Append(std::to_string(value));
}
CBaseDebug& CBaseDebug::operator<<(unsigned long value) {
    return Append(std::to_string(value));
}
CBaseDebug& CBaseDebug::operator<<(long long value) {
    return Append(std::to_string(value));
}
CBaseDebug& CBaseDebug::operator<<(unsigned long long value) {
    return Append(std::to_string(value));
}

CBaseDebug& CBaseDebug::operator<<(double value) {
    // The form an output stream gives by default (six significant digits).
    char text[64];
    // 1234567.0 becomes "1.23457e+06"; a negative result from snprintf appends nothing.
    const int length = std::snprintf(text, sizeof text, "%g", value);
    return Append(std::string_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
}

void CBaseDebug::EndLine() {
    std::string line;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the text and emptying the buffer in one locked step puts a piece written by
        // another thread wholly in this line or in the next.
        line.swap(m_buffer);
    }
    AddLine(line);
}

int CBaseDebug::AddLine(const std::string& text) {
    // The line in the language of the interface (unchanged, and not copied, in Japanese).
    std::string translated;
    const bool translate = HasTextTranslator();
    if (translate) {
        translated = TranslateText(text);
    }
    const std::string& line = translate ? translated : text;
    IMessagePage* page = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The pointer is used after the lock is released, so a page must outlive calls already
        // running when SetPage replaces it.
        page = m_page;
    }
    if (page == nullptr || !page->IsVisible()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_keepHidden) {
            // Kept in its translated form, so a translator installed later does not change it.
            m_kept.push_back(line);
        }
        return 0;
    }
    std::vector<std::string> kept;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap gives each kept line to one caller, even when FlushKeptLines runs at the same
        // time.
        kept.swap(m_kept);
    }
    for (const std::string& keptLine : kept) {
        page->AppendLine(keptLine);
    }
    page->AppendLine(line);
    return 1;
}

void CBaseDebug::SetKeepHiddenLines(bool keep) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Turning this off leaves the lines already kept in place for the next visible line or flush.
    m_keepHidden = keep;
}

std::size_t CBaseDebug::FlushKeptLines() {
    IMessagePage* page = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        page = m_page;
    }
    if (page == nullptr || !page->IsVisible()) {
        return 0;
    }
    std::vector<std::string> kept;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        kept.swap(m_kept);
    }
    for (const std::string& line : kept) {
        page->AppendLine(line);
    }
    return kept.size();
}

} // namespace sorakin::messages
