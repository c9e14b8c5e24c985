#include "cli/CliConsole.h"

namespace sorakin::cli {

namespace {
// Carriage return, then "erase to end of line".
constexpr const char* kClearLine = "\r\x1b[K";
} // namespace

CliConsole::CliConsole(std::ostream& out, std::ostream& err, bool showProgress)
    : m_out(out), m_err(err), m_showProgress(showProgress) {}

CliConsole::~CliConsole() {
    ClearProgress();
}

void CliConsole::Line(const std::string& line) {
    std::lock_guard lock(m_mutex);
    ClearProgressLocked();
    // Flushed line by line so that a log read during a long job, or a killed
    // process, shows every line written so far.
    m_out << line << '\n' << std::flush;
}

void CliConsole::Note(const std::string& text) {
    std::lock_guard lock(m_mutex);
    ClearProgressLocked();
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
    m_err << kClearLine << text << std::flush;
    m_progressShown = true;
}

void CliConsole::ClearProgress() {
    std::lock_guard lock(m_mutex);
    ClearProgressLocked();
}

void CliConsole::ClearProgressLocked() {
    if (m_progressShown) {
        m_err << kClearLine << std::flush;
        m_progressShown = false;
    }
}

} // namespace sorakin::cli
