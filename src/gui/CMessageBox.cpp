// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CMessageBox.h"

#include <deque>
#include <mutex>
#include <optional>

#include <QAbstractButton>
#include <QMessageBox>

#include "app/CApplication.h"
#include "messages/CTextTranslator.h"

namespace sorakin::gui {

namespace {

struct TestHooks {
    std::mutex mutex;
    std::deque<messages::BoxAnswer> answers;
    CMessageBox::AnswerHandler handler;
    std::vector<BoxRecord> asked;
    bool recording = false;
};

TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

// A scripted answer, when a test has given one.
std::optional<messages::BoxAnswer> ScriptedAnswer(const std::string& text, messages::BoxButtons buttons) {
    CMessageBox::AnswerHandler handler;
    {
        TestHooks& hooks = Hooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        if (hooks.recording) {
            hooks.asked.push_back(BoxRecord{text, buttons});
        }
        if (!hooks.answers.empty()) {
            messages::BoxAnswer answer = hooks.answers.front();
            hooks.answers.pop_front();
            return answer;
        }
        handler = hooks.handler;
    }
    // Called without the lock: a handler may well ask for another box.
    if (handler) {
        return handler(text, buttons);
    }
    return std::nullopt;
}

QMessageBox::StandardButtons ButtonsOf(messages::BoxButtons buttons) {
    switch (buttons) {
    case messages::BoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case messages::BoxButtons::AbortRetryIgnore:
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case messages::BoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(messages::BoxAnswer answer) {
    switch (answer) {
    case messages::BoxAnswer::Yes:
        return QMessageBox::Yes;
    case messages::BoxAnswer::No:
        return QMessageBox::No;
    case messages::BoxAnswer::Abort:
        return QMessageBox::Abort;
    case messages::BoxAnswer::Retry:
        return QMessageBox::Retry;
    case messages::BoxAnswer::Ignore:
        return QMessageBox::Ignore;
    case messages::BoxAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The default button the buttons bring with them, if any: a failed write has
// Retry (the user may mend the cause meanwhile), or Ignore when trying again
// cannot mend it; other boxes have Qt's choice.
std::optional<messages::BoxAnswer> DefaultAnswerOf(messages::BoxButtons buttons) {
    switch (buttons) {
    case messages::BoxButtons::AbortRetryIgnore:
        return messages::BoxAnswer::Retry;
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        return messages::BoxAnswer::Ignore;
    case messages::BoxButtons::YesNo:
    case messages::BoxButtons::Ok:
        break;
    }
    return std::nullopt;
}

messages::BoxAnswer AnswerOf(int result, messages::BoxButtons buttons) {
    switch (result) {
    case QMessageBox::Yes:
        return messages::BoxAnswer::Yes;
    case QMessageBox::No:
        return messages::BoxAnswer::No;
    case QMessageBox::Abort:
        return messages::BoxAnswer::Abort;
    case QMessageBox::Retry:
        return messages::BoxAnswer::Retry;
    case QMessageBox::Ignore:
        return messages::BoxAnswer::Ignore;
    case QMessageBox::Ok:
        return messages::BoxAnswer::Ok;
    default:
        break;
    }
    // A box closed without a button: a question counts as No, a failed write
    // is tried again, as with every answer other than Abort or Ignore, unless
    // trying again cannot help.
    switch (buttons) {
    case messages::BoxButtons::YesNo:
        return messages::BoxAnswer::No;
    case messages::BoxButtons::AbortRetryIgnore:
        return messages::BoxAnswer::Retry;
    case messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
        return messages::BoxAnswer::Ignore;
    case messages::BoxButtons::Ok:
        break;
    }
    return messages::BoxAnswer::Ok;
}

} // namespace

messages::BoxAnswer CMessageBox::Show(QWidget* owner, const std::string& japanese, messages::BoxButtons buttons,
                                      std::optional<messages::BoxAnswer> defaultAnswer) {
    // Every box's text, the core's and the window's, in the language in use.
    const std::string text = messages::TranslateText(japanese);
    if (std::optional<messages::BoxAnswer> scripted = ScriptedAnswer(text, buttons)) {
        return *scripted;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(app::CApplication::kProgramName), QString::fromUtf8(text),
                    ButtonsOf(buttons), owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setTextFormat(Qt::PlainText);
    if (!defaultAnswer) {
        defaultAnswer = DefaultAnswerOf(buttons);
    }
    if (defaultAnswer) {
        box.setDefaultButton(ButtonOf(*defaultAnswer));
    }
    box.show();
    box.raise();
    box.activateWindow();
    return AnswerOf(box.exec(), buttons);
}

void CMessageBox::SetNextAnswer(messages::BoxAnswer answer) {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.answers.push_back(answer);
}

void CMessageBox::SetAnswerHandler(AnswerHandler handler) {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.handler = std::move(handler);
}

std::vector<BoxRecord> CMessageBox::AskedBoxes() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    return hooks.asked;
}

void CMessageBox::ResetTestHooks() {
    TestHooks& hooks = Hooks();
    std::lock_guard<std::mutex> lock(hooks.mutex);
    hooks.answers.clear();
    hooks.handler = nullptr;
    hooks.asked.clear();
    hooks.recording = true;
}

} // namespace sorakin::gui
