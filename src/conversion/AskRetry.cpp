// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/AskRetry.h"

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
    std::string text = "書き込みに失敗しました。\n";
    text += "パス：";
    text += path;
    text += "\n\nファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してくださ"
            "い。";
    return ui.ShowMessageBox(text, messages::BoxButtons::AbortRetryIgnore);
}

messages::BoxAnswer AskNameTooLong(messages::IUserInterface& ui, const std::string& path) {
    std::string text = "書き込みに失敗しました。\n";
    text += "パス：";
    text += path;
    text += "\n\n変換後の名前が長すぎます（255バイトまで）。";
    return ui.ShowMessageBox(text, messages::BoxButtons::AbortRetryIgnore);
}

} // namespace sorakin::conversion
