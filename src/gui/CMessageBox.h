// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's message boxes: owned by the main window, caption "Sorakin",
// no icon, kept on top and activated, with the buttons asked for. Tests script
// the answers (SetNextAnswer, SetAnswerHandler) instead of hunting for windows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "messages/UserInterface.h"

class QWidget;

namespace sorakin::gui {

struct BoxRecord {
    std::string text;
    messages::BoxButtons buttons;
};

class CMessageBox {
public:
    // Window thread only. defaultAnswer: the button Enter presses (Qt's choice when none).
    static messages::BoxAnswer Show(QWidget* owner, const std::string& text, messages::BoxButtons buttons,
                                    std::optional<messages::BoxAnswer> defaultAnswer = std::nullopt);

    // Test hooks. A queued answer is given to the next box instead of showing it;
    // with none queued, a handler set here answers; otherwise the box is shown.
    static void SetNextAnswer(messages::BoxAnswer answer);
    using AnswerHandler = std::function<messages::BoxAnswer(const std::string& text, messages::BoxButtons buttons)>;
    static void SetAnswerHandler(AnswerHandler handler);
    // Every box asked for (shown or scripted) since ResetTestHooks, oldest first.
    static std::vector<BoxRecord> AskedBoxes();
    // Forgets queued answers, the handler and the record, and starts recording.
    static void ResetTestHooks();
};

} // namespace sorakin::gui
