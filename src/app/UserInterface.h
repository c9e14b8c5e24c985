#pragma once
// The one narrow interface through which the core reaches the user: message
// boxes, the status bar, enabling the main window, the option state and the
// Restore controls. The desktop window, the command line and the tests each
// supply their own. Every call may come from a worker thread; a desktop
// implementation carries it out synchronously on the window thread.

#include <string>

namespace sorakin {

enum class BoxButtons { YesNo, AbortRetryIgnore, Ok };
enum class BoxAnswer { Yes, No, Abort, Retry, Ignore, Ok };

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class IUserInterface {
public:
    virtual ~IUserInterface() = default;

    // A box owned by the main window, caption "Sorakin", on top and activated.
    virtual BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void EnableMainWindow(bool enable) = 0;
    virtual bool IsMainWindowEnabled() = 0;
    // 1/true when the menu item with this command number is checked. Free of
    // data races from any thread.
    virtual bool IsMenuChecked(int command) = 0;
    // The Restore button and menu item 203.
    virtual void SetRestoreControlsEnabled(bool enabled) = 0;
    // The primary screen, for the default window places.
    virtual ScreenSize GetPrimaryScreenSize() = 0;
};

} // namespace sorakin
