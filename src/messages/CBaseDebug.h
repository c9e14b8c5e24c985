// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The message stream: pieces of a line are written with <<, EndLine ends it,
// and a finished line goes to the message page, or is dropped while the page is
// hidden. A constant text that is exactly "\n" or "\r\n" ends the line; a
// variable holding "\n" does not.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "messages/IMessagePage.h"

namespace sorakin::messages {

class CBaseDebug {
public:
    CBaseDebug() = default;
    explicit CBaseDebug(IMessagePage* page) : m_page(page) {}
    CBaseDebug(const CBaseDebug&) = delete;
    CBaseDebug& operator=(const CBaseDebug&) = delete;

    void SetPage(IMessagePage* page);

    // Constant texts (string literals, const char arrays): "\n" and "\r\n" end
    // the line. The text runs up to its first NUL, as a C string would.
    template <std::size_t N> CBaseDebug& operator<<(const char (&text)[N]) {
        return WriteConstant(std::string_view(text, Length(text, N)));
    }
    // A char array that is not const is a variable: appended, never a line end.
    template <std::size_t N> CBaseDebug& operator<<(char (&text)[N]) {
        return Append(std::string_view(text, Length(text, N)));
    }
    // A text held in a char pointer is a variable: appended, never a line end.
    // (A template, so that a string literal still prefers the array form above.)
    template <typename Pointer>
    requires(std::is_same_v<Pointer, const char*> || std::is_same_v<Pointer, char*>) CBaseDebug&
    operator<<(Pointer text) {
        return Append(text != nullptr ? std::string_view(text) : std::string_view());
    }
    // Every other value is appended as its text form, unchanged.
    CBaseDebug& operator<<(const std::string& text);
    CBaseDebug& operator<<(std::string_view text);
    CBaseDebug& operator<<(char character);
    CBaseDebug& operator<<(int value);
    CBaseDebug& operator<<(unsigned value);
    CBaseDebug& operator<<(long value);
    CBaseDebug& operator<<(unsigned long value);
    CBaseDebug& operator<<(long long value);
    CBaseDebug& operator<<(unsigned long long value);
    CBaseDebug& operator<<(double value);

    // The buffered text (possibly empty) becomes one line for AddLine; the
    // buffer is emptied whether or not the line was shown.
    void EndLine();
    // 1 when the line reached the page, 0 when the page was hidden (line
    // dropped, or kept while keep mode is on) or there is no page.
    int AddLine(const std::string& line);

    // While on, lines written while the page is hidden are kept instead of
    // dropped, and handed to the page, in order, before the next line that
    // reaches it or by FlushKeptLines (start-up errors that the user should
    // still see when the window first appears).
    void SetKeepHiddenLines(bool keep);
    // Hands the kept lines to the page when it is visible; returns how many.
    std::size_t FlushKeptLines();

private:
    static std::size_t Length(const char* text, std::size_t size);
    CBaseDebug& WriteConstant(std::string_view text);
    CBaseDebug& Append(std::string_view text);

    // Guards the fields below. The page is called without it held, so a page
    // that waits for the window thread can never deadlock against a writer there.
    std::mutex m_mutex;
    IMessagePage* m_page = nullptr;
    std::string m_buffer;
    bool m_keepHidden = false;
    std::vector<std::string> m_kept;
};

} // namespace sorakin::messages
