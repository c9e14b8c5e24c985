// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliUserInterface.h"

#include <cctype>

#include "cli/CliConsole.h"
#include "cli/Terminal.h"
#include "messages/CTextTranslator.h"

namespace sorakin::cli {

namespace {

// Turns the program's boxes, notices and status text into console output, and gets the answers a
// box needs. ShowMessageBox translates the text, clears the progress line and passes the question
// on to AskYesNo or AskWriteFailure. Both try the command line's policy first, then the terminal,
// and fall back to No or Abort when there is no terminal or its input ends. Answers given without
// typing go through Answered, which prints question and answer together. Boxes, notices and the
// enabled flag share m_mutex, which stays locked while a question waits for its reply.
constexpr const char* kYesNoPrompt = "[y/N] ";
constexpr const char* kFailurePrompt = "[a]bort, [r]etry, [i]gnore? ";

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, so bytes above 127, as in UTF-8
        // text, must be cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // A reply of blanks alone must return here, because substr with npos as its start would throw.
    if (first == std::string::npos) {
        return std::string();
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

CliUserInterface::CliUserInterface(CliConsole& console, ITerminal& terminal, AnswerPolicy policy)
    : m_console(console), m_terminal(terminal), m_policy(policy) {}

messages::BoxAnswer CliUserInterface::ShowMessageBox(const std::string& japanese, messages::BoxButtons buttons) {
    const std::string text = messages::TranslateText(japanese);
    // The lock covers the whole question, so two threads can't mix their prompts. AskYesNo and
    // AskWriteFailure run under it and must not lock m_mutex again, as std::mutex is not
    // recursive.
    std::lock_guard lock(m_mutex);
    m_console.ClearProgress();
    switch (buttons) {
    case messages::BoxButtons::YesNo:
        return AskYesNo(text);
    case messages::BoxButtons::AbortRetryIgnore:
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        // The terminal has no default answer: the user types a letter.
        return AskWriteFailure(text);
    case messages::BoxButtons::Ok:
        break;
    }
    m_console.Note(text);
    return messages::BoxAnswer::Ok;
}

void CliUserInterface::ShowNotice(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_console.ClearProgress();
    m_console.Note(messages::TranslateText(text));
}

// Prints the question with the answer chosen for the user and the reason, for example "[y/N] y
// (--yes)", so that the output shows what was decided without typing.
messages::BoxAnswer CliUserInterface::Answered(const std::string& text, const std::string& prompt,
                                               messages::BoxAnswer answer, const char* letter, const std::string& why) {
    m_console.Note(text + "\n" + prompt + letter + " (" + why + ")");
    return answer;
}

messages::BoxAnswer CliUserInterface::AskYesNo(const std::string& text) {
    if (m_policy.yes) {
        return Answered(text, kYesNoPrompt, messages::BoxAnswer::Yes, "y", "--yes");
    }
    if (!m_terminal.Available()) {
        return Answered(text, kYesNoPrompt, messages::BoxAnswer::No, "n", "no terminal to ask");
    }
    auto reply = m_terminal.Ask(text, kYesNoPrompt);
    if (!reply) {
        m_console.Note(std::string(kYesNoPrompt) + "n (end of input)");
        return messages::BoxAnswer::No;
    }
    const std::string word = Lower(Trim(*reply));
    // Only "y" and "yes", in either case, mean Yes; an empty line or a word like "yep" counts as
    // No.
    return word == "y" || word == "yes" ? messages::BoxAnswer::Yes : messages::BoxAnswer::No;
}

messages::BoxAnswer CliUserInterface::AskWriteFailure(const std::string& text) {
    switch (m_policy.onError) {
    case ErrorPolicy::Abort:
        return Answered(text, kFailurePrompt, messages::BoxAnswer::Abort, "a", "--on-error=abort");
    case ErrorPolicy::Ignore:
        return Answered(text, kFailurePrompt, messages::BoxAnswer::Ignore, "i", "--on-error=ignore");
    case ErrorPolicy::Retry:
        // A failure that persists would otherwise be retried for ever.
        m_retries = text == m_lastRetried ? m_retries + 1 : 1;
        m_lastRetried = text;
        // With a limit of 3, the same text gets Retry for counts 1, 2 and 3, and the fourth
        // failure in a row gets Abort. Failures are told apart by their text alone, so a different
        // one in between starts again at 1. Clearing both fields gives a later failure its full
        // set of retries.
        if (m_retries > kMaxAutomaticRetries) {
            m_retries = 0;
            m_lastRetried.clear();
            return Answered(text, kFailurePrompt, messages::BoxAnswer::Abort, "a",
                            "--on-error=retry, still failing after " + std::to_string(kMaxAutomaticRetries) +
                                " retries");
        }
        return Answered(text, kFailurePrompt, messages::BoxAnswer::Retry, "r", "--on-error=retry");
    case ErrorPolicy::Ask:
        break;
    }
    if (!m_terminal.Available()) {
        return Answered(text, kFailurePrompt, messages::BoxAnswer::Abort, "a", "no terminal to ask");
    }
    std::string shown = text;
    for (;;) {
        auto reply = m_terminal.Ask(shown, kFailurePrompt);
        // End of input must leave the loop, since asking again could never bring a reply.
        if (!reply) {
            m_console.Note(std::string(kFailurePrompt) + "a (end of input)");
            return messages::BoxAnswer::Abort;
        }
        const std::string word = Lower(Trim(*reply));
        if (!word.empty()) {
            // Only the first letter counts, so "Retry" and "r" are the same. An empty or unknown
            // reply falls through and repeats the question.
            switch (word[0]) {
            case 'a':
                return messages::BoxAnswer::Abort;
            case 'r':
                return messages::BoxAnswer::Retry;
            case 'i':
                return messages::BoxAnswer::Ignore;
            default:
                break;
            }
        }
        shown.clear(); // ask again with the prompt alone
    }
}

void CliUserInterface::SetStatusText(const std::string& text) {
    // No m_mutex here: a status update does not wait for an open question to be answered.
    m_console.Progress(messages::TranslateText(text));
}

void CliUserInterface::EnableMainWindow(bool enable) {
    // There is no window to disable; the flag is only stored so that IsMainWindowEnabled can
    // report it back.
    std::lock_guard lock(m_mutex);
    m_enabled = enable;
}

bool CliUserInterface::IsMainWindowEnabled() {
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

void CliUserInterface::SetRestoreControlsEnabled(bool) {}

} // namespace sorakin::cli
