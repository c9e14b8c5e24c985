// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/AskRetry.h"

#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"

namespace sorakin::conversion {

Attempt RetryWhileAsked(const std::function<bool()>& attempt,
                        const std::function<messages::BoxAnswer()>& askAfterFailure) {
    while (!attempt()) {
        switch (askAfterFailure()) {
        case messages::BoxAnswer::Abort:
            return Attempt::Aborted;
        case messages::BoxAnswer::Ignore:
            return Attempt::Ignored;
        default:
            break; // Retry
        }
    }
    return Attempt::Done;
}

messages::BoxAnswer AskWriteFailure(messages::IUserInterface& ui, const std::string& path) {
    std::string text = messages::texts::kWriteFailed;
    text += "\n";
    text += messages::FillText(messages::texts::kPathLine, {path});
    text += "\n\n";
    text += messages::texts::kCheckItem;
    return ui.ShowMessageBox(text, messages::BoxButtons::AbortRetryIgnore);
}

messages::BoxAnswer AskNameTooLong(messages::IUserInterface& ui, const std::string& path) {
    std::string text = messages::texts::kWriteFailed;
    text += "\n";
    text += messages::FillText(messages::texts::kPathLine, {path});
    text += "\n\n";
    text += messages::texts::kConvertedNameTooLong;

    return ui.ShowMessageBox(text, messages::BoxButtons::AbortRetryIgnore);
}

} // namespace sorakin::conversion
