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
    std::deque<BoxAnswer> answers;
    CMessageBox::AnswerHandler handler;
    std::vector<BoxRecord> asked;
    bool recording = false;
};

TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

// A scripted answer, when a test has given one.
std::optional<BoxAnswer> ScriptedAnswer(const std::string& text, BoxButtons buttons) {
    CMessageBox::AnswerHandler handler;
    {
        TestHooks& hooks = Hooks();
        std::lock_guard<std::mutex> lock(hooks.mutex);
        if (hooks.recording) {
            hooks.asked.push_back(BoxRecord{text, buttons});
        }
        if (!hooks.answers.empty()) {
            BoxAnswer answer = hooks.answers.front();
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

QMessageBox::StandardButtons ButtonsOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case BoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::Yes:
        return QMessageBox::Yes;
    case BoxAnswer::No:
        return QMessageBox::No;
    case BoxAnswer::Abort:
        return QMessageBox::Abort;
    case BoxAnswer::Retry:
        return QMessageBox::Retry;
    case BoxAnswer::Ignore:
        return QMessageBox::Ignore;
    case BoxAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

BoxAnswer AnswerOf(int result, BoxButtons buttons) {
    switch (result) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Abort:
        return BoxAnswer::Abort;
    case QMessageBox::Retry:
        return BoxAnswer::Retry;
    case QMessageBox::Ignore:
        return BoxAnswer::Ignore;
    case QMessageBox::Ok:
        return BoxAnswer::Ok;
    default:
        break;
    }
    // A box closed without a button: a question counts as No, a failed write
    // is tried again, as with every answer other than Abort or Ignore.
    switch (buttons) {
    case BoxButtons::YesNo:
        return BoxAnswer::No;
    case BoxButtons::AbortRetryIgnore:
        return BoxAnswer::Retry;
    case BoxButtons::Ok:
        break;
    }
    return BoxAnswer::Ok;
}

} // namespace

BoxAnswer CMessageBox::Show(QWidget* owner, const std::string& japanese, BoxButtons buttons,
                            std::optional<BoxAnswer> defaultAnswer) {
    // Every box's text, the core's and the window's, in the language in use.
    const std::string text = TranslateText(japanese);
    if (std::optional<BoxAnswer> scripted = ScriptedAnswer(text, buttons)) {
        return *scripted;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(CApplication::kProgramName), QString::fromUtf8(text),
                    ButtonsOf(buttons), owner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setTextFormat(Qt::PlainText);
    if (defaultAnswer) {
        box.setDefaultButton(ButtonOf(*defaultAnswer));
    }
    box.show();
    box.raise();
    box.activateWindow();
    return AnswerOf(box.exec(), buttons);
}

void CMessageBox::SetNextAnswer(BoxAnswer answer) {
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
