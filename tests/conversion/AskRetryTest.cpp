// SPDX-License-Identifier: GPL-2.0-or-later
// The failure box: the system's reason beside the path, and Ignore as the
// default button where trying the same name again cannot help.

#include "conversion/AskRetry.h"

#include "messages/UserInterface.h"
#include "support/FakeUserInterface.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

namespace sorakin::test {
namespace {

TEST(AskRetry, DefaultButtonFollowsWhetherARetryCanHelp) {
    struct Case {
        int error;
        bool retryCanHelp;
    };
    const Case cases[] = {
        // Mended meanwhile: the item comes back, is closed, the disk is emptied, a permission given.
        {0, true},
        {ENOENT, true},
        {EBUSY, true},
        {ENOSPC, true},
        {EDQUOT, true},
        {EACCES, true},
        {EIO, true},
        // Lasting as long as the name or its place does.
        {ENAMETOOLONG, false},
        {EINVAL, false},
        {EILSEQ, false},
        {ELOOP, false},
        {ENOTDIR, false},
        {EISDIR, false},
        {EXDEV, false},
        {EEXIST, false},
        {ENOTEMPTY, false},
        {EROFS, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(conversion::RetryCanHelp(c.error), c.retryCanHelp);
        EXPECT_EQ(conversion::FailureButtons(c.error), c.retryCanHelp
                                                           ? messages::BoxButtons::AbortRetryIgnore
                                                           : messages::BoxButtons::AbortRetryIgnoreDefaultIgnore);
    }
}

TEST(AskRetry, WriteFailureBoxCarriesTheReasonAfterThePath) {
    struct Case {
        int error;
        std::string pathLine;
    };
    const Case cases[] = {
        {0, "パス：/m/曲.mp3"},
        {ENAMETOOLONG, std::string("パス：/m/曲.mp3 (") + std::strerror(ENAMETOOLONG) + ")"},
        {EACCES, std::string("パス：/m/曲.mp3 (") + std::strerror(EACCES) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        FakeUserInterface ui;
        ui.QueueAnswer(messages::BoxAnswer::Ignore);
        EXPECT_EQ(conversion::AskWriteFailure(ui, "/m/曲.mp3", c.error), messages::BoxAnswer::Ignore);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The question's own lines stay as they are, around the path line.
        EXPECT_EQ(ui.boxes[0].text, "書き込みに失敗しました。\n" + c.pathLine +
                                        "\n\nファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性"
                                        "になっていないか確認してください。");
        EXPECT_EQ(ui.boxes[0].buttons, conversion::FailureButtons(c.error));
    }
}

} // namespace
} // namespace sorakin::test
