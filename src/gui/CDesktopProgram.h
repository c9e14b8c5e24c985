// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop program from start to end, in the order the parts depend on each
// other: the information window with its message page, the message stream, the
// application record (settings, tag library, tables), then the main window.
// At the end: workers waited for, the tag library released, the rest freed in
// reverse order.

#include <memory>
#include <string>
#include <vector>

#include <QtGlobal>

#include "gui/CInfoWindow.h"
#include "gui/CLanguageSetup.h"
#include "gui/CMainWindow.h"
#include "messages/CBaseDebug.h"

class QApplication;

namespace sorakin::app {
class CApplication;
}

namespace sorakin {

namespace gui {

class CMessagePageView;

class CDesktopProgram {
public:
    static constexpr const char* kMessageTabLabel = QT_TRANSLATE_NOOP("Window", "メッセージ");

    // Everything up to the main window's creation. tagLibraryPath: empty for
    // the library beside the program.
    explicit CDesktopProgram(const std::string& startFolder, const std::string& tagLibraryPath = std::string());
    ~CDesktopProgram();
    CDesktopProgram(const CDesktopProgram&) = delete;
    CDesktopProgram& operator=(const CDesktopProgram&) = delete;

    // Creates the main window (which may ask for a restart and end at once).
    void Start();
    // Converts these paths once the window runs and the user has started the
    // job from the list of what would change (Cancel is its default button):
    // then the same job and log entry as a drop of them. Nothing when the
    // window ended at its start (a restart).
    void ConvertAtStart(const std::vector<std::string>& paths);

    CMainWindow& MainWindow() { return m_mainWindow; }
    CInfoWindow& InfoWindow() { return m_infoWindow; }
    CMessagePageView& MessagePage() { return *m_page; }
    messages::CBaseDebug& Messages() { return m_messages; }
    app::CApplication& App() { return *m_app; }

    // Application-wide settings of the program: name and class "Sorakin", the
    // desktop entry, the icon, no quit when a window closes. The language is
    // set by each program's CLanguageSetup.
    static void SetUpApplication(QApplication& application);

private:
    // Registers the window resources before the first window is made.
    struct Resources {
        Resources();
    };

    Resources m_resources;
    // Before the first window, whose texts it gives.
    CLanguageSetup m_language;
    CInfoWindow m_infoWindow;
    CMessagePageView* m_page;
    messages::CBaseDebug m_messages;
    CMainWindow m_mainWindow;
    std::unique_ptr<app::CApplication> m_app;
};

} // namespace gui
} // namespace sorakin
