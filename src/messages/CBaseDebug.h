#pragma once
// The message stream: pieces of a line are written with <<, EndLine ends it,
// and a finished line goes to the message page, or is dropped while the page is
// hidden. A constant text that is exactly "\n" or "\r\n" ends the line; a
// variable holding "\n" does not.

#include <cstddef>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/IMessagePage.h"

namespace sorakin {

class CBaseDebug {
public:
    CBaseDebug() = default;
    explicit CBaseDebug(IMessagePage* page) : m_page(page) {}

    void SetPage(IMessagePage* page);

    // String literals: "\n" and "\r\n" end the line.
    template <std::size_t N> CBaseDebug& operator<<(const char (&text)[N]) { return WriteConstant(std::string_view(text)); }
    // Every other value is appended as its text form, unchanged.
    CBaseDebug& operator<<(const std::string& text);
    CBaseDebug& operator<<(std::string_view text);
    CBaseDebug& operator<<(const char* text);
    CBaseDebug& operator<<(int value);
    CBaseDebug& operator<<(unsigned value);
    CBaseDebug& operator<<(long value);
    CBaseDebug& operator<<(unsigned long value);

    void EndLine();
    // 1 when the line reached the page, 0 when the page was hidden (line dropped).
    int AddLine(const std::string& line);

    // While on, lines written while the page is hidden are kept instead of
    // dropped, and handed to the page by FlushKeptLines (start-up errors that
    // the user should still see when the window first appears).
    void SetKeepHiddenLines(bool keep);
    void FlushKeptLines();

private:
    CBaseDebug& WriteConstant(std::string_view text);

    std::mutex m_mutex;
    IMessagePage* m_page = nullptr;
    std::string m_buffer;
    bool m_keepHidden = false;
    std::vector<std::string> m_kept;
};

} // namespace sorakin
