// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The main window "Sorakin": four buttons, the status bar, the menu "MAIN_MENU"
// whose check marks are the option state, the accelerators "MAIN_ACCEL" and
// drops; every command is dispatched from here. The core reaches the user
// through UserInterface(), the jobs run through the job runner.

#include <map>
#include <string>
#include <vector>

#include <QMainWindow>

#include "gui/AuthorAddresses.h"
#include "gui/CDropReceiver.h"
#include "gui/CJobRunner.h"
#include "gui/CJobStopControl.h"
#include "gui/COptionMarks.h"
#include "gui/CScreenPlacer.h"
#include "gui/CStatusHelpFilter.h"
#include "gui/CWindowCommands.h"
#include "gui/CWindowUserInterface.h"
#include "gui/Commands.h"
#include "gui/WindowTexts.h"
#include "messages/UserInterface.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace sorakin::app {
class CApplication;
}
namespace sorakin::messages {
class CBaseDebug;
}

namespace sorakin::app {}
namespace sorakin::messages {}

namespace sorakin::app {}
namespace sorakin::messages {}

namespace sorakin {

namespace gui {

class CInfoWindow;
class CMenuStyle;
struct MenuEntry;

class CMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Asked when the window is closed during a worker's job (its lines are in the window's catalogue).
    static inline const std::string kStopQuestion = std::string(texts::kStopAndClose) + "\n" + texts::kNoWaitsForTheJob;

    // What a screen reader says of the window and of its status bar.
    static constexpr const char* kDescription =
        QT_TRANSLATE_NOOP("Window", "ファイルやフォルダをドロップすると、名前をローマ字か半角カタカナに変換します");
    static constexpr const char* kStatusName = QT_TRANSLATE_NOOP("Window", "状態");

    CMainWindow(CInfoWindow& infoWindow, messages::CBaseDebug& messages);
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // The window's creation, in order: menu, accelerators, buttons, status bar,
    // fixed size, the information window's place (and showing it), the option
    // check marks, the dictionary check (restarting when it asks for it), the
    // Restore availability, the version line, and showing the window.
    void Create(app::CApplication& app, const AuthorAddresses& addresses);

    // The user interface the core calls, from any thread.
    messages::IUserInterface& UserInterface() { return m_ui; }

    // Every command of the buttons, the menu and the accelerators.
    void OnCommand(command::Command command);
    // Dropped paths, in the order given.
    void OnDropFiles(const std::vector<std::string>& paths);
    // The files and folders the program was started with.
    void OnStartFiles(const std::vector<std::string>& paths);

    // Sets the status-bar text unless it is already shown: true when it was.
    bool SetStatusTextIfChanged(const QString& text);
    QString StatusText() const;

    QAction* MenuAction(command::Command command) const;
    QPushButton* Button(command::Command command) const;
    bool IsJobRunning() const { return m_jobs.IsJobRunning(); }
    // The Stop button of the status bar (shown while a worker's job runs).
    QPushButton* StopButton() const { return m_stopControl.Button(); }
    // Ends the program once the running job has ended, without asking (a
    // termination signal); at once when none runs.
    void CloseAfterJob();
    bool HasEnded() const { return m_ended; }

    // Keeps the window thread serving a running worker's calls until no worker
    // runs, then joins the workers.
    void WaitForWorkers() { m_jobs.WaitForWorkers(); }

    // A box owned by the window, from any thread.
    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) {
        return m_ui.ShowMessageBox(text, buttons);
    }
    bool IsMainWindowEnabled() { return m_ui.IsMainWindowEnabled(); }
    // Whether the menu item of this command is checked. Free of data races
    // from any thread.
    bool IsMenuChecked(command::Command command) const { return m_optionMarks.IsChecked(command); }

Q_SIGNALS:
    // The status-bar text was set (not emitted when it was already shown).
    void statusTextChanged(const QString& text);
    // A worker has ended and the window is enabled again.
    void jobFinished();
    // The window has been destroyed the ordinary way (settings written); the
    // event loop should end with this code.
    void ended(int exitCode);

protected:
    // Activation reads the log again: another program may have changed it.
    void changeEvent(QEvent* event) override;
    // During a worker's job the user is asked whether to stop it; the window
    // goes once the job has ended either way.
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenu();
    void AddMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    void CreateAccelerators();
    // The client area's width: the buttons' own, or what the widest status text needs.
    int ClientWidth() const;
    void CreateButtons();
    void CreateStatusBar();
    void PlaceInfoWindow();
    void Restart();
    void OnDestroy();
    // Whether a command or a drop may start something now.
    bool TakesCommands();

    void OnMenuTriggered(QAction* action, command::Command command);
    void ToggleInfoWindow();
    void ShowInfoWindow();

    CInfoWindow& m_infoWindow;
    messages::CBaseDebug& m_messages;
    app::CApplication* m_app = nullptr;

    CMenuStyle* m_menuStyle = nullptr;
    QLabel* m_statusLabel = nullptr;
    std::map<command::Command, QPushButton*> m_buttons;
    std::map<command::Command, QAction*> m_actions;
    std::vector<QMenu*> m_topMenus;

    CWindowUserInterface m_ui{*this};
    CJobRunner m_jobs{m_ui};
    COptionMarks m_optionMarks;
    CWindowCommands m_commands{*this, m_ui, m_jobs};
    // Declared after the button map it reads, so that it goes first.
    CStatusHelpFilter m_helpFilter{*this};
    CScreenPlacer m_placer{*this};
    CJobStopControl m_stopControl{m_jobs};
    CDropReceiver m_drops{*this, m_jobs};
    bool m_ended = false;
    // The question whether to stop the job is up: another close waits for it.
    bool m_askingToStop = false;
};

} // namespace gui
} // namespace sorakin
