// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page that shows finished lines of the message stream: the information
// window's "メッセージ" page in the desktop program, standard output in the
// command-line program, a recorder in tests.

#include <string>

namespace sorakin::messages {

class IMessagePage {
public:
    virtual ~IMessagePage() = default;
    // Whether the page is visible at this moment (may be asked from a worker thread).
    virtual bool IsVisible() = 0;
    // Appends one finished line; called only while the page is visible.
    virtual void AppendLine(const std::string& line) = 0;
};

} // namespace sorakin::messages
