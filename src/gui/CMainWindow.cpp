// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CMainWindow.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "app/CApplication.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CFlatButtonStyle.h"
#include "gui/CInfoWindow.h"
#include "gui/CMenuStyle.h"
#include "gui/DroppedPaths.h"
#include "gui/MainIcon.h"
#include "gui/ResourceTables.h"
#include "gui/StatusBarWidth.h"
#include "gui/WindowCatalogue.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"
#include "text/DictionaryEnvironment.h"

namespace sorakin::gui {

using namespace sorakin::command;
using command::Command;

CMainWindow::CMainWindow(CInfoWindow& infoWindow, messages::CBaseDebug& messages)
    : QMainWindow(nullptr), m_infoWindow(infoWindow), m_messages(messages) {
    setObjectName(QString::fromUtf8(app::CApplication::kProgramName));
    setWindowTitle(QString::fromUtf8(app::CApplication::kProgramName));
    setWindowIcon(MainIcon());
    setAccessibleName(windowTitle());
    setAccessibleDescription(WindowText(kWindowContext, kDescription));
    // A caption with the system menu, the minimise and the close box; no sizing
    // border and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(&m_infoWindow, &CInfoWindow::closedByUser, this, [this] { m_optionMarks.SetChecked(kInfoWindow, false); });
    connect(&m_jobs, &CJobRunner::jobFinished, this, &CMainWindow::jobFinished);
    // A close that waited for a job happens once the job has ended.
    connect(&m_jobs, &CJobRunner::closeDue, this, [this] { OnDestroy(); });
    installEventFilter(&m_helpFilter);
}

CMainWindow::~CMainWindow() {
    WaitForWorkers();
}

void CMainWindow::Create(app::CApplication& app, const AuthorAddresses& addresses) {
    m_app = &app;
    m_jobs.SetApplication(app);
    m_optionMarks.SetOptions(app.options);
    m_commands.SetUp(app, addresses);
    CreateMenu();
    // No item leads to an address the program does not have.
    m_actions.at(kWebPage)->setVisible(!addresses.webPage.empty());
    m_actions.at(kSendMail)->setVisible(!addresses.mail.empty());
    CreateAccelerators();
    m_drops.Watch(*this);
    m_drops.Watch(m_infoWindow);
    // The status bar first: the buttons take the width its texts need.
    CreateStatusBar();
    CreateButtons();
    setFixedSize(sizeHint());
    m_placer.Place(QPoint(app.settings.mainLeft, app.settings.mainTop));

    PlaceInfoWindow();
    if (app.settings.infoShown != 0) {
        show();
        m_optionMarks.SetChecked(kInfoWindow, true);
        ShowInfoWindow();
        // The main window lies above the information window.
        raise();
        activateWindow();
    }
    m_optionMarks.ShowOptions();

    if (text::SetUpDictionaryEnvironment(app.startFolder, &m_messages) != 0) {
        Restart();
        return;
    }
    UpdateRestoreControls(app.Job());
    m_messages << app::CApplication::kProgramName << " Ver." << app::CApplication::kVersion;
    m_messages.EndLine();
    show();
}

void CMainWindow::CreateMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QString::fromLatin1(kMainMenuName));
    // A child of the window made after the menu bar, so it outlives the menus that use it.
    m_menuStyle = new CMenuStyle();
    m_menuStyle->setParent(this);
    for (const MenuEntry& entry : MainMenu()) {
        QMenu* menu = bar->addMenu(WindowText(kResourceContext, entry.text));
        m_topMenus.push_back(menu);
        AddMenuEntries(menu, entry.entries);
        // Leaving the menu shows the status bar's own text again.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (qobject_cast<QMenu*>(QApplication::activePopupWidget()) == nullptr) {
                        statusBar()->clearMessage();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    bar->installEventFilter(&m_helpFilter);
    bar->setMouseTracking(true);
}

void CMainWindow::AddMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    menu->setStyle(m_menuStyle);
    QActionGroup* radioGroup = nullptr;
    for (const MenuEntry& entry : entries) {
        if (!entry.radio) {
            // The next radio item starts a choice of its own.
            radioGroup = nullptr;
        }
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (entry.IsSubmenu()) {
            AddMenuEntries(menu->addMenu(WindowText(kResourceContext, entry.text)), entry.entries);
            continue;
        }
        const Command number = *entry.command;
        QAction* action = menu->addAction(WindowText(kResourceContext, entry.text));
        action->setData(static_cast<int>(number));
        if (entry.radio) {
            if (radioGroup == nullptr) {
                // Either mark may be off (no choice saved yet), so the group does not force one.
                radioGroup = new QActionGroup(menu);
                radioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            radioGroup->addAction(action);
        }
        if (const char* help = StatusHelpString(number)) {
            action->setStatusTip(WindowText(kResourceContext, help));
        }
        if (COptionMarks::IsMark(number)) {
            m_optionMarks.Bind(action, number);
        }
        connect(action, &QAction::triggered, this, [this, action, number] { OnMenuTriggered(action, number); });
        m_actions[number] = action;
    }
}

void CMainWindow::CreateAccelerators() {
    // Application-wide, so that they work in the information window too.
    for (const AcceleratorEntry& entry : MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(entry.key)), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setAutoRepeat(false);
        shortcut->setObjectName(QString::fromLatin1(kMainAccelName));
        const Command number = entry.command;
        connect(shortcut, &QShortcut::activated, this, [this, number] { OnCommand(number); });
    }
}

int CMainWindow::ClientWidth() const {
    QStringList texts;
    for (const auto& [number, action] : m_actions) {
        texts << action->statusTip();
    }
    for (const ButtonEntry& entry : MainButtons()) {
        texts << WindowText(kResourceContext, entry.help);
    }
    return std::max(kClientWidth, JobStatusBarWidth(m_statusLabel->fontMetrics(), texts, m_stopControl.Button()));
}

void CMainWindow::CreateButtons() {
    auto* client = new QWidget(this);
    // The four buttons share the width, which is the buttons' own unless a
    // status text of the language in use needs more.
    const int width = ClientWidth();
    client->setFixedSize(width, kClientHeight);
    client->installEventFilter(&m_helpFilter);
    client->setMouseTracking(true);
    // Made after the client area, so that it outlives the buttons.
    auto* style = new CFlatButtonStyle(this);
    QPushButton* previous = nullptr;
    for (const ButtonEntry& entry : MainButtons()) {
        auto* button = new QPushButton(WindowText(kResourceContext, entry.text), client);
        // The accelerator table owns Alt+O, Alt+R and Alt+X: a mnemonic on the
        // same key would make Qt treat the key as ambiguous and fire neither.
        button->setShortcut(QKeySequence());
        button->setAccessibleName(WindowText(kResourceContext, entry.name));
        button->setAccessibleDescription(WindowText(kResourceContext, entry.help));
        style->Dress(*button);
        const int left = entry.left * width / kClientWidth;
        button->setGeometry(left, 0, (entry.left + kButtonSize) * width / kClientWidth - left, kButtonSize);
        button->setMouseTracking(true);
        button->installEventFilter(&m_helpFilter);
        const Command number = entry.command;
        connect(button, &QPushButton::clicked, this, [this, number] { OnCommand(number); });
        if (previous != nullptr) {
            setTabOrder(previous, button);
        }
        previous = button;
        m_buttons[number] = button;
    }
    setCentralWidget(client);
}

void CMainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setMouseTracking(true);
    bar->installEventFilter(&m_helpFilter);
    m_statusLabel = new QLabel(bar);
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setAccessibleName(WindowText(kWindowContext, kStatusName));
    m_statusLabel->setMouseTracking(true);
    m_statusLabel->installEventFilter(&m_helpFilter);
    bar->addWidget(m_statusLabel, 1);
    m_stopControl.Create(*bar);
}

void CMainWindow::PlaceInfoWindow() {
    const app::CSettings& settings = m_app->settings;
    m_infoWindow.SetOuterRect(
        app::WindowRect{settings.infoLeft, settings.infoTop, settings.infoWidth, settings.infoHeight});
}

void CMainWindow::Restart() {
    // The new instance inherits the dictionary variables just set in this
    // process; this one writes its settings and ends without showing itself.
    const QString self = QFile::decodeName(QByteArray::fromStdString(platform::GetExecutablePath()));
    CDesktopLauncher::StartDetached(self, QFile::decodeName(QByteArray::fromStdString(m_app->startFolder)));
    QMetaObject::invokeMethod(
        this, [this] { OnDestroy(); }, Qt::QueuedConnection);
}

void CMainWindow::OnDestroy() {
    if (m_ended) {
        return;
    }
    m_ended = true;
    app::WindowPlacement placement;
    placement.mainMinimized = isMinimized();
    const QRect frame = frameGeometry();
    placement.main = app::WindowRect{frame.left(), frame.top(), frame.width(), frame.height()};
    placement.infoMinimized = m_infoWindow.isMinimized();
    placement.info = m_infoWindow.OuterRect();
    placement.infoShown = IsMenuChecked(kInfoWindow);
    m_app->settings.Save(placement, m_app->options);
    hide();
    m_infoWindow.hide();
    Q_EMIT ended(0);
}

void CMainWindow::OnMenuTriggered(QAction* action, Command command) {
    // Qt has already flipped a checkable item; the commands set the marks themselves.
    if (action->isCheckable()) {
        action->setChecked(!action->isChecked());
    }
    OnCommand(command);
}

void CMainWindow::OnCommand(Command command) {
    if (command == kInfoWindow || command == kAccelInfoWindow) {
        ToggleInfoWindow();
        return;
    }
    if (!TakesCommands()) {
        return;
    }
    if (COptionMarks::IsMark(command)) {
        m_optionMarks.Choose(command);
        return;
    }
    if (command == kButtonExit || command == kExit || command == kAccelExit) {
        QMetaObject::invokeMethod(
            this, [this] { OnDestroy(); }, Qt::QueuedConnection);
        return;
    }
    m_commands.Run(command);
}

void CMainWindow::ToggleInfoWindow() {
    if (IsMenuChecked(kInfoWindow)) {
        m_optionMarks.SetChecked(kInfoWindow, false);
        m_infoWindow.hide();
    } else {
        m_optionMarks.SetChecked(kInfoWindow, true);
        ShowInfoWindow();
    }
}

void CMainWindow::ShowInfoWindow() {
    m_infoWindow.show();
}

bool CMainWindow::TakesCommands() {
    return IsMainWindowEnabled() && !m_jobs.IsOpenJobRunning() && !m_ended && m_app != nullptr;
}

void CMainWindow::OnDropFiles(const std::vector<std::string>& paths) {
    if (!TakesCommands() || paths.empty()) {
        return;
    }
    m_commands.ConvertDropped(paths);
}

void CMainWindow::OnStartFiles(const std::vector<std::string>& paths) {
    if (!TakesCommands() || paths.empty()) {
        return;
    }
    m_commands.ConvertGivenAtStart(paths);
}

bool CMainWindow::SetStatusTextIfChanged(const QString& text) {
    if (m_statusLabel == nullptr) {
        return false;
    }
    if (m_statusLabel->text() == text) {
        return true;
    }
    m_statusLabel->setText(text);
    Q_EMIT statusTextChanged(text);
    return false;
}

QString CMainWindow::StatusText() const {
    return m_statusLabel != nullptr ? m_statusLabel->text() : QString();
}

QAction* CMainWindow::MenuAction(Command command) const {
    const auto found = m_actions.find(command);
    return found != m_actions.end() ? found->second : nullptr;
}

QPushButton* CMainWindow::Button(Command command) const {
    const auto found = m_buttons.find(command);
    return found != m_buttons.end() ? found->second : nullptr;
}

void CMainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || m_app == nullptr || m_ended) {
        return;
    }
    // Not while this program has a job: its log is the job's then.
    if (m_jobs.IsJobRunning() || m_jobs.IsOpenJobRunning() || m_app->IsJobClaimed()) {
        return;
    }
    UpdateRestoreControls(m_app->Job());
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    // Ending now would cut a job short: the window goes once the job has ended.
    event->ignore();
    if (m_askingToStop) {
        return;
    }
    const bool running = m_jobs.IsJobRunning() && !m_jobs.IsClosePending();
    if (!m_jobs.DeferClose()) {
        event->accept();
        OnDestroy();
        return;
    }
    if (running) {
        m_askingToStop = true;
        if (ShowMessageBox(kStopQuestion, messages::BoxButtons::YesNo) == messages::BoxAnswer::Yes) {
            m_jobs.RequestStop();
        }
        m_askingToStop = false;
    }
}

void CMainWindow::CloseAfterJob() {
    if (m_jobs.DeferClose()) {
        return;
    }
    close();
}

} // namespace sorakin::gui
