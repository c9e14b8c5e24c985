// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user interface of sorakin-cli: boxes become text on standard error,
// answered from the command line (--yes, --on-error) or on the terminal, or
// else with the safe answer; a notice is only said; the status text becomes a
// progress line.

#include <mutex>
#include <string>

#include "cli/CliOptions.h"
#include "messages/UserInterface.h"

namespace sorakin::cli {

class CliConsole;
class ITerminal;

struct AnswerPolicy {
    bool yes = false;
    ErrorPolicy onError = ErrorPolicy::Ask;
};

class CliUserInterface : public messages::IUserInterface {
public:
    // Automatic retries of one failure before it is answered with Abort.
    static constexpr int kMaxAutomaticRetries = 3;

    CliUserInterface(CliConsole& console, ITerminal& terminal, AnswerPolicy policy);

    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) override;
    void ShowNotice(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void EnableMainWindow(bool enable) override;
    bool IsMainWindowEnabled() override;
    void SetRestoreControlsEnabled(bool enabled) override;

private:
    messages::BoxAnswer AskYesNo(const std::string& text);
    messages::BoxAnswer AskWriteFailure(const std::string& text);
    messages::BoxAnswer Answered(const std::string& text, const std::string& prompt, messages::BoxAnswer answer,
                                 const char* letter, const std::string& why);

    std::mutex m_mutex;
    CliConsole& m_console;
    ITerminal& m_terminal;
    AnswerPolicy m_policy;
    bool m_enabled = true;
    std::string m_lastRetried;
    int m_retries = 0;
};

} // namespace sorakin::cli
