// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one narrow interface through which the core reaches the user: message
// boxes, the status bar, the main window's busy state and whether a restore is
// available. The desktop window, the command line and the tests each supply
// their own. Every call may come from a worker thread; a desktop
// implementation carries it out synchronously on the window thread.

#include <string>

namespace sorakin::messages {

// AbortRetryIgnore has Retry as its default button; AbortRetryIgnoreDefaultIgnore
// the same buttons with Ignore as the default, for a failure that trying again
// cannot mend.
enum class BoxButtons { YesNo, AbortRetryIgnore, AbortRetryIgnoreDefaultIgnore, Ok };
enum class BoxAnswer { Yes, No, Abort, Retry, Ignore, Ok };

class IUserInterface {
public:
    virtual ~IUserInterface() = default;

    // A box owned by the main window, caption "Sorakin", on top and activated.
    virtual BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons) = 0;
    // A notice at the end of a job, whose answer nobody reads. The desktop
    // shows it as a Yes/No box; a front end without boxes may only say it.
    virtual void ShowNotice(const std::string& text) { ShowMessageBox(text, BoxButtons::YesNo); }
    virtual void SetStatusText(const std::string& text) = 0;
    // Disabled while a job runs, so that nothing starts a second one.
    virtual void EnableMainWindow(bool enable) = 0;
    virtual bool IsMainWindowEnabled() = 0;
    // Whether a restore is available: the Restore button and menu item.
    virtual void SetRestoreControlsEnabled(bool enabled) = 0;
};

} // namespace sorakin::messages
