// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/AskRetry.h"

#include <cerrno>

#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/SystemErrorText.h"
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

bool RetryCanHelp(int error) {
    switch (error) {
    // The name itself: too long, or bytes or a form the file system refuses.
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    // The path: a loop of links, a part that is not a folder, a folder where a
    // file was expected, or a move between file systems.
    case ELOOP:
    case ENOTDIR:
    case EISDIR:
    case EXDEV:
    // A clash with an item of the same name.
    case EEXIST:
    case ENOTEMPTY:
    // A file system mounted read-only.
    case EROFS:
        return false;
    default:
        // A missing item may come back, a busy one be closed, a full disk be
        // emptied and a permission be given while the box is up.
        return true;
    }
}

messages::BoxButtons FailureButtons(int error) {
    return RetryCanHelp(error) ? messages::BoxButtons::AbortRetryIgnore
                               : messages::BoxButtons::AbortRetryIgnoreDefaultIgnore;
}

std::string ErrorReason(int error) {
    if (error == 0) {
        return std::string();
    }
    return " (" + messages::SystemErrorText(error) + ")";
}

messages::BoxAnswer AskWriteFailure(messages::IUserInterface& ui, const std::string& path, int error) {
    std::string text = messages::texts::kWriteFailed;
    text += "\n";
    text += messages::FillText(messages::texts::kPathLine, {path + ErrorReason(error)});
    text += "\n\n";
    text += messages::texts::kCheckItem;
    return ui.ShowMessageBox(text, FailureButtons(error));
}

messages::BoxAnswer AskNameTooLong(messages::IUserInterface& ui, const std::string& path) {
    std::string text = messages::texts::kWriteFailed;
    text += "\n";
    text += messages::FillText(messages::texts::kPathLine, {path});
    text += "\n\n";
    text += messages::texts::kConvertedNameTooLong;
    return ui.ShowMessageBox(text, FailureButtons(ENAMETOOLONG));
}

} // namespace sorakin::conversion
