// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Standard output and standard error of sorakin-cli: message lines on one,
// boxes, notes and a progress line (only on a terminal) on the other. The
// progress line is cleared before anything else is written. Standard output is
// buffered: it is flushed at every error line, before anything goes to standard
// error (a question, a note, the progress line), and by its owner at the end.

#include <mutex>
#include <ostream>
#include <string>

namespace sorakin::cli {

class CliConsole {
public:
    CliConsole(std::ostream& out, std::ostream& err, bool showProgress);
    ~CliConsole();
    CliConsole(const CliConsole&) = delete;
    CliConsole& operator=(const CliConsole&) = delete;

    // One line on standard output.
    void Line(const std::string& line);
    // Text on standard error, ended with a line break when it lacks one.
    void Note(const std::string& text);
    // Replaces the progress line (when progress is shown).
    void Progress(const std::string& text);
    // Before a question: standard output flushed, the progress line gone.
    void ClearProgress();

private:
    void ClearProgressLocked();

    std::mutex m_mutex;
    std::ostream& m_out;
    std::ostream& m_err;
    bool m_showProgress;
    bool m_progressShown = false;
};

} // namespace sorakin::cli
