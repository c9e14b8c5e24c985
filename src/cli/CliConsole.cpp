// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliConsole.h"

#include <string_view>

namespace sorakin::cli {

namespace {
// Carriage return, then "erase to end of line".
constexpr const char* kClearLine = "\r\x1b[K";

// Every error line of the message stream starts with this mark, in both languages.
constexpr std::string_view kErrorMark = "[◆";

bool IsErrorLine(const std::string& line) {
    return std::string_view(line).substr(0, kErrorMark.size()) == kErrorMark;
}
} // namespace

CliConsole::CliConsole(std::ostream& out, std::ostream& err, bool showProgress)
    : m_out(out), m_err(err), m_showProgress(showProgress) {}

CliConsole::~CliConsole() {
    ClearProgress();
}

void CliConsole::Line(const std::string& line) {
    std::lock_guard lock(m_mutex);
    ClearProgressLocked();
    m_out << line << '\n';
    // An error line goes out at once; the other lines go out by the buffer's
    // worth, before anything on standard error, and at the end.
    if (IsErrorLine(line)) {
        m_out << std::flush;
    }
}

void CliConsole::Note(const std::string& text) {
    std::lock_guard lock(m_mutex);
    ClearProgressLocked();
    m_out << std::flush;
    m_err << text;
    if (text.empty() || text.back() != '\n') {
        m_err << '\n';
    }
    m_err << std::flush;
}

void CliConsole::Progress(const std::string& text) {
    if (!m_showProgress) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_out << std::flush;
    m_err << kClearLine << text << std::flush;
    m_progressShown = true;
}

void CliConsole::ClearProgress() {
    std::lock_guard lock(m_mutex);
    m_out << std::flush;
    ClearProgressLocked();
}

void CliConsole::ClearProgressLocked() {
    if (m_progressShown) {
        m_err << kClearLine << std::flush;
        m_progressShown = false;
    }
}

} // namespace sorakin::cli
