// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A user interface for tests: scripted box answers, and a record of every box,
// status text and control change.

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "messages/IMessagePage.h"
#include "messages/UserInterface.h"

namespace sorakin::test {

struct ShownBox {
    std::string text;
    messages::BoxButtons buttons;
};

class FakeUserInterface : public messages::IUserInterface {
public:
    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) override;
    void SetStatusText(const std::string& text) override;
    void EnableMainWindow(bool enable) override;
    bool IsMainWindowEnabled() override { return m_enabled; }
    void SetRestoreControlsEnabled(bool enabled) override;

    // Answers given to the next boxes, in order; when none is left, defaultAnswer
    // (Yes/Ok for questions and notices, Abort for write failures).
    void QueueAnswer(messages::BoxAnswer answer);

    std::vector<ShownBox> boxes;
    std::vector<std::string> statusTexts;
    std::vector<bool> enableCalls;
    std::vector<bool> restoreControls;

private:
    std::mutex m_mutex;
    std::deque<messages::BoxAnswer> m_answers;
    std::atomic<bool> m_enabled{true};
};

// A message page that keeps every line it is given.
class RecordingPage : public messages::IMessagePage {
public:
    bool IsVisible() override { return visible; }
    void AppendLine(const std::string& line) override { lines.push_back(line); }

    bool visible = true;
    std::vector<std::string> lines;
};

} // namespace sorakin::test
