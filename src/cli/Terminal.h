// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where questions are asked: the user's terminal, if there is one.

#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace sorakin::cli {

class ITerminal {
public:
    virtual ~ITerminal() = default;
    // Whether there is a terminal to ask.
    virtual bool Available() = 0;
    // Shows text and prompt and reads one line of answer; nullopt when there is
    // no terminal or its input has ended.
    virtual std::optional<std::string> Ask(const std::string& text, const std::string& prompt) = 0;
};

// Standard input and standard error when standard input is a terminal, else
// the controlling terminal /dev/tty, opened on the first question.
class TtyTerminal : public ITerminal {
public:
    TtyTerminal(std::istream& in, std::ostream& err, bool stdinIsTerminal);
    bool Available() override;
    std::optional<std::string> Ask(const std::string& text, const std::string& prompt) override;

private:
    std::istream& m_stdin;
    std::ostream& m_stderr;
    bool m_stdinIsTerminal;
    bool m_tried = false;
    std::istream* m_in = nullptr;
    std::ostream* m_out = nullptr;
    std::unique_ptr<std::ifstream> m_ttyIn;
    std::unique_ptr<std::ofstream> m_ttyOut;
};

} // namespace sorakin::cli
