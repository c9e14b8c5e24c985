// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/Terminal.h"

namespace sorakin::cli {

TtyTerminal::TtyTerminal(std::istream& in, std::ostream& err, bool stdinIsTerminal)
    : m_stdin(in), m_stderr(err), m_stdinIsTerminal(stdinIsTerminal) {}

bool TtyTerminal::Available() {
    if (m_tried) {
        return m_in != nullptr;
    }
    m_tried = true;
    if (m_stdinIsTerminal) {
        m_in = &m_stdin;
        m_out = &m_stderr;
        return true;
    }
    // Input comes from a pipe or a file (xargs, find -exec): the user may still
    // sit at the terminal that started the program. Without one, opening fails.
    auto in = std::make_unique<std::ifstream>("/dev/tty");
    auto out = std::make_unique<std::ofstream>("/dev/tty");
    if (!in->is_open() || !out->is_open()) {
        return false;
    }
    m_ttyIn = std::move(in);
    m_ttyOut = std::move(out);
    m_in = m_ttyIn.get();
    m_out = m_ttyOut.get();
    return true;
}

std::optional<std::string> TtyTerminal::Ask(const std::string& text, const std::string& prompt) {
    if (!Available()) {
        return std::nullopt;
    }
    *m_out << text;
    if (!text.empty() && text.back() != '\n') {
        *m_out << '\n';
    }
    *m_out << prompt << std::flush;
    std::string line;
    if (!std::getline(*m_in, line)) {
        *m_out << '\n' << std::flush;
        return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return line;
}

} // namespace sorakin::cli
