#pragma once
// The main window "Sorakin": four buttons, the status bar, the menu "MAIN_MENU"
// whose check marks are the option state, the accelerators "MAIN_ACCEL", drops,
// and the jobs started from here. It is the user interface the core calls;
// calls from a worker are carried out on the window thread before the worker
// goes on.

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <QMainWindow>
#include <QMetaObject>
#include <QThread>

#include "gui/AuthorAddresses.h"
#include "gui/Commands.h"
#include "messages/UserInterface.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace sorakin {

class CApplication;
class CBaseDebug;
struct JobContext;

namespace gui {

class CInfoWindow;
class CMenuStyle;
struct MenuEntry;

class CMainWindow : public QMainWindow, public IUserInterface {
    Q_OBJECT

public:
    CMainWindow(CInfoWindow& infoWindow, CBaseDebug& messages);
    ~CMainWindow() override;
    CMainWindow(const CMainWindow&) = delete;
    CMainWindow& operator=(const CMainWindow&) = delete;

    // The window's creation, in order: menu, accelerators, buttons, status bar,
    // fixed size, the information window's place (and showing it), the option
    // check marks, the dictionary check (restarting when it asks for it), the
    // Restore availability, the version line, and showing the window.
    void Create(CApplication& app, const AuthorAddresses& addresses);

    // Every command number of the buttons, the menu and the accelerators.
    void OnCommand(int command);
    // Dropped paths, in the order given.
    void OnDropFiles(const std::vector<std::string>& paths);

    // Sets the status-bar text unless it is already shown: 1 when it was, else 0.
    int SetStatusTextIfChanged(const QString& text);
    QString StatusText() const;

    QAction* MenuAction(int command) const;
    QPushButton* Button(int command) const;
    bool IsJobRunning() const { return m_jobRunning; }
    bool HasEnded() const { return m_ended; }

    // Keeps the window thread serving a running worker's calls until no worker
    // runs, then joins the workers.
    void WaitForWorkers();

    // IUserInterface, callable from any thread.
    BoxAnswer ShowMessageBox(const std::string& text, BoxButtons buttons) override;
    void SetStatusText(const std::string& text) override;
    void EnableMainWindow(bool enable) override;
    bool IsMainWindowEnabled() override { return m_enabled.load(); }
    void SetRestoreControlsEnabled(bool enabled) override;
    ScreenSize GetPrimaryScreenSize() override;
    // Whether the menu item with this command number is checked. Free of data
    // races from any thread.
    bool IsMenuChecked(int command);

Q_SIGNALS:
    // The status-bar text was set (not emitted when it was already shown).
    void statusTextChanged(const QString& text);
    // A worker has ended and the window is enabled again.
    void jobFinished();
    // The window has been destroyed the ordinary way (settings written); the
    // event loop should end with this code.
    void ended(int exitCode);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenu();
    void AddMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    void CreateAccelerators();
    void CreateButtons();
    void CreateStatusBar();
    void PlaceInfoWindow();
    // The option marks from the options, and the options from the marks.
    void ShowOptions();
    void StoreOptions();
    void Restart();
    void OnDestroy();

    void OnMenuTriggered(QAction* action, int command);
    void ToggleInfoWindow();
    void ShowInfoWindow();
    void SetChecked(int command, bool checked);
    void ToggleMenuCheck(int command);

    void Open();
    void Restore();
    void Help();
    void ShowLog();
    void DeleteLog();
    void EditTable(const char* fileName);
    void OpenWebPage();
    void SendMail();
    void ShowVersion();
    bool Ask(const char* question);

    void ApplyEnabled(bool enabled);
    // Claims the one job and asks its question; false leaves nothing claimed.
    bool ClaimJob(const std::function<bool(const JobContext&)>& confirm);
    void StartWorker(std::thread& slot, std::function<void()> body);
    void OnWorkerFinished();
    void ShowPendingStatus();
    bool MoveButtonFocus(QPushButton* from, bool forward);

    bool OnWindowThread() const { return QThread::currentThread() == thread(); }
    // Runs the call on the window thread and waits for it.
    template <typename Call> auto RunOnWindowThread(Call&& call) {
        if (OnWindowThread()) {
            return call();
        }
        using Result = std::invoke_result_t<Call>;
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(this, std::forward<Call>(call), Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(
                this, [&result, &call] { result = call(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

    CInfoWindow& m_infoWindow;
    CBaseDebug& m_messages;
    CApplication* m_app = nullptr;
    AuthorAddresses m_addresses;

    CMenuStyle* m_menuStyle = nullptr;
    QLabel* m_statusLabel = nullptr;
    std::map<int, QPushButton*> m_buttons;
    std::map<int, QAction*> m_actions;
    std::vector<QMenu*> m_topMenus;

    // Check marks mirrored for workers, written on the window thread whenever a
    // mark changes; the menu stays the one place the options live.
    static constexpr std::array<int, 7> kOptionCommands{
        command::kInfoWindow,        command::kRomaji,         command::kHalfWidthKatakana, command::kConvertTags,
        command::kConfirmConversion, command::kConfirmRestore, command::kNoticeAfterJob};
    std::array<std::atomic<bool>, kOptionCommands.size()> m_optionMirror{};

    std::mutex m_statusMutex;
    QString m_pendingStatus;
    bool m_statusPosted = false;

    std::atomic<bool> m_enabled{true};
    bool m_jobRunning = false;
    bool m_openJobRunning = false;
    bool m_closePending = false;
    bool m_ended = false;
    std::thread m_conversionWorker;
    std::thread m_restoreWorker;
    std::thread* m_runningWorker = nullptr;
};

} // namespace gui
} // namespace sorakin
