#include "gui/CMainWindow.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>

#include "app/CApplication.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CInfoWindow.h"
#include "gui/CMenuStyle.h"
#include "gui/CMessageBox.h"
#include "gui/COpenFileDialog.h"
#include "gui/Commands.h"
#include "gui/MainIcon.h"
#include "gui/ResourceTables.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"
#include "text/DictionaryEnvironment.h"

namespace sorakin::gui {

namespace {

using namespace sorakin::command;

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text);
}

// The path of a dropped local file as the job needs it: its bytes, without
// trailing slashes, so that its last component names the item.
std::string DroppedPath(const QUrl& url) {
    std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::vector<std::string> LocalPaths(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            paths.push_back(DroppedPath(url));
        }
    }
    return paths;
}

} // namespace

CMainWindow::CMainWindow(CInfoWindow& infoWindow, CBaseDebug& messages)
    : QMainWindow(nullptr), m_infoWindow(infoWindow), m_messages(messages) {
    setObjectName(Utf8(CApplication::kProgramName));
    setWindowTitle(Utf8(CApplication::kProgramName));
    setWindowIcon(MainIcon());
    // A caption with the system menu, the minimise and the close box; no sizing
    // border and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(&m_infoWindow, &CInfoWindow::closedByUser, this, [this] { SetChecked(kInfoWindow, false); });
}

CMainWindow::~CMainWindow() {
    WaitForWorkers();
}

void CMainWindow::Create(CApplication& app, const AuthorAddresses& addresses) {
    m_app = &app;
    m_addresses = addresses;
    move(app.settings.mainLeft, app.settings.mainTop);
    CreateMenu();
    CreateAccelerators();
    setAcceptDrops(true);
    CreateButtons();
    CreateStatusBar();
    setFixedSize(sizeHint());

    PlaceInfoWindow();
    if (app.settings.infoShown != 0) {
        show();
        SetChecked(kInfoWindow, true);
        ShowInfoWindow();
        // The main window lies above the information window.
        raise();
        activateWindow();
    }
    ShowOptions();

    if (SetUpDictionaryEnvironment(app.startFolder, &m_messages) != 0) {
        Restart();
        return;
    }
    app.restoreLog.UpdateRestoreControls();
    m_messages << CApplication::kProgramName << " Ver." << CApplication::kVersion;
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
        QMenu* menu = bar->addMenu(Utf8(entry.text));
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
    bar->installEventFilter(this);
    bar->setMouseTracking(true);
}

void CMainWindow::AddMenuEntries(QMenu* menu, const std::vector<MenuEntry>& entries) {
    menu->setStyle(m_menuStyle);
    for (const MenuEntry& entry : entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (entry.IsSubmenu()) {
            AddMenuEntries(menu->addMenu(Utf8(entry.text)), entry.entries);
            continue;
        }
        const int number = entry.command;
        QAction* action = menu->addAction(Utf8(entry.text));
        action->setData(number);
        if (const char* help = StatusHelpString(number)) {
            action->setStatusTip(Utf8(help));
        }
        if (std::find(kOptionCommands.begin(), kOptionCommands.end(), number) != kOptionCommands.end()) {
            action->setCheckable(true);
            connect(action, &QAction::toggled, this, [this, number](bool checked) {
                const auto at = std::find(kOptionCommands.begin(), kOptionCommands.end(), number);
                m_optionMirror[static_cast<std::size_t>(at - kOptionCommands.begin())].store(checked);
                if (number != kInfoWindow) {
                    StoreOptions();
                }
            });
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
        const int number = entry.command;
        connect(shortcut, &QShortcut::activated, this, [this, number] { OnCommand(number); });
    }
}

void CMainWindow::CreateButtons() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    client->installEventFilter(this);
    client->setMouseTracking(true);
    QPushButton* previous = nullptr;
    for (const ButtonEntry& entry : MainButtons()) {
        auto* button = new QPushButton(Utf8(entry.text), client);
        // The accelerator table owns Alt+O, Alt+R and Alt+X: a mnemonic on the
        // same key would make Qt treat the key as ambiguous and fire neither.
        button->setShortcut(QKeySequence());
        button->setFlat(true);
        button->setGeometry(entry.left, 0, kButtonSize, kButtonSize);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
        button->setMouseTracking(true);
        button->installEventFilter(this);
        const int number = entry.command;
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
    bar->installEventFilter(this);
    m_statusLabel = new QLabel(bar);
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setMouseTracking(true);
    m_statusLabel->installEventFilter(this);
    bar->addWidget(m_statusLabel, 1);
}

void CMainWindow::PlaceInfoWindow() {
    const CSettings& settings = m_app->settings;
    m_infoWindow.SetOuterRect(WindowRect{settings.infoLeft, settings.infoTop, settings.infoWidth, settings.infoHeight});
}

void CMainWindow::ShowOptions() {
    // Each mark stores the options as the marks show them; the last one set
    // leaves them as they were.
    const Options options = m_app->options;
    SetChecked(kRomaji, options.mode == ConversionMode::Romaji);
    SetChecked(kHalfWidthKatakana, options.mode == ConversionMode::HalfWidthKatakana);
    SetChecked(kConvertTags, options.convertTags);
    SetChecked(kConfirmConversion, options.confirmConversion);
    SetChecked(kConfirmRestore, options.confirmRestore);
    SetChecked(kNoticeAfterJob, options.noticeAfterJob);
    m_app->options = options;
}

void CMainWindow::StoreOptions() {
    if (m_app == nullptr) {
        return;
    }
    Options& options = m_app->options;
    options.mode = IsMenuChecked(kRomaji)              ? ConversionMode::Romaji
                   : IsMenuChecked(kHalfWidthKatakana) ? ConversionMode::HalfWidthKatakana
                                                       : ConversionMode::Unset;
    options.convertTags = IsMenuChecked(kConvertTags);
    options.confirmConversion = IsMenuChecked(kConfirmConversion);
    options.confirmRestore = IsMenuChecked(kConfirmRestore);
    options.noticeAfterJob = IsMenuChecked(kNoticeAfterJob);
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
    WindowPlacement placement;
    placement.mainMinimized = isMinimized();
    const QRect frame = frameGeometry();
    placement.main = WindowRect{frame.left(), frame.top(), frame.width(), frame.height()};
    placement.infoMinimized = m_infoWindow.isMinimized();
    placement.info = m_infoWindow.OuterRect();
    placement.infoShown = IsMenuChecked(kInfoWindow);
    m_app->settings.Save(placement, m_app->options);
    setAcceptDrops(false);
    hide();
    m_infoWindow.hide();
    Q_EMIT ended(0);
}

void CMainWindow::OnMenuTriggered(QAction* action, int command) {
    // Qt has already flipped a checkable item; the commands set the marks themselves.
    if (action->isCheckable()) {
        action->setChecked(!action->isChecked());
    }
    OnCommand(command);
}

void CMainWindow::OnCommand(int command) {
    if (command == kInfoWindow || command == kAccelInfoWindow) {
        ToggleInfoWindow();
        return;
    }
    if (!IsMainWindowEnabled() || m_openJobRunning || m_ended || m_app == nullptr) {
        return;
    }
    switch (command) {
    case kButtonOpen:
    case kOpen:
    case kAccelOpen:
        Open();
        break;
    case kButtonRestore:
    case kRestore:
    case kAccelRestore:
        Restore();
        break;
    case kButtonHelp:
    case kHelp:
    case kAccelHelp:
        Help();
        break;
    case kButtonExit:
    case kExit:
    case kAccelExit:
        QMetaObject::invokeMethod(
            this, [this] { OnDestroy(); }, Qt::QueuedConnection);
        break;
    case kShowLog:
        ShowLog();
        break;
    case kDeleteLog:
        DeleteLog();
        break;
    case kRomaji:
        SetChecked(kRomaji, true);
        SetChecked(kHalfWidthKatakana, false);
        break;
    case kHalfWidthKatakana:
        SetChecked(kRomaji, false);
        SetChecked(kHalfWidthKatakana, true);
        break;
    case kConvertTags:
    case kConfirmConversion:
    case kConfirmRestore:
    case kNoticeAfterJob:
        ToggleMenuCheck(command);
        break;
    case kEditBeforeTable:
        EditTable(CApplication::kBeforeTableFile);
        break;
    case kEditAfterTable:
        EditTable(CApplication::kAfterTableFile);
        break;
    case kEditFilenameTable:
        EditTable(CApplication::kFilenameTableFile);
        break;
    case kWebPage:
        OpenWebPage();
        break;
    case kSendMail:
        SendMail();
        break;
    case kVersion:
        ShowVersion();
        break;
    default:
        break;
    }
}

void CMainWindow::ToggleInfoWindow() {
    if (IsMenuChecked(kInfoWindow)) {
        SetChecked(kInfoWindow, false);
        m_infoWindow.hide();
    } else {
        SetChecked(kInfoWindow, true);
        ShowInfoWindow();
    }
}

void CMainWindow::ShowInfoWindow() {
    m_infoWindow.show();
    // Lines kept from the start (the tag library's errors) appear now.
    m_messages.FlushKeptLines();
}

void CMainWindow::SetChecked(int command, bool checked) {
    if (QAction* action = MenuAction(command)) {
        action->setChecked(checked);
    }
}

void CMainWindow::ToggleMenuCheck(int command) {
    SetChecked(command, !IsMenuChecked(command));
}

bool CMainWindow::Ask(const char* question) {
    return ShowMessageBox(question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void CMainWindow::Open() {
    std::optional<std::string> path = COpenFileDialog::GetOpenFileName(this);
    if (!path) {
        return;
    }
    if (!ClaimJob([](const JobContext& job) { return ConfirmConversion(job, "選択したファイルを変換しますか？"); })) {
        return;
    }
    // Runs here on the window thread; its boxes are modal, and the guard keeps
    // commands out while one is up.
    m_openJobRunning = true;
    RunOpenJob(m_app->Job(), *path);
    m_openJobRunning = false;
    if (m_closePending) {
        OnDestroy();
    }
}

void CMainWindow::Restore() {
    if (!ClaimJob([](const JobContext& job) { return ConfirmRestore(job); })) {
        return;
    }
    StartWorker(m_restoreWorker, [job = m_app->Job()] { RestoreThreadProc(job); });
}

void CMainWindow::Help() {
    if (!Ask("ヘルプファイルを開きますか？")) {
        return;
    }
    CDesktopLauncher::OpenFile(m_app->startFolder + "/help/help.html");
}

void CMainWindow::ShowLog() {
    CDesktopLauncher::OpenFile(m_app->restoreLog.Path());
}

void CMainWindow::DeleteLog() {
    // Claimed like a job, so that the log is never deleted under another
    // program's running job on the same start folder.
    if (!ClaimJob([this](const JobContext&) {
            return Ask("ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。\n"
                       "ファイルを削除しますか？");
        })) {
        return;
    }
    if (m_app->restoreLog.DeleteLog() == 1) {
        m_app->restoreLog.UpdateRestoreControls();
    }
    m_app->ReleaseJob();
}

void CMainWindow::EditTable(const char* fileName) {
    CDesktopLauncher::OpenFile(m_app->startFolder + "/" + fileName);
    ShowMessageBox("設定の変更内容はソフトの再起動後反映されます。", BoxButtons::YesNo);
}

void CMainWindow::OpenWebPage() {
    CDesktopLauncher::OpenUrl(QUrl(Utf8(m_addresses.webPage)));
}

void CMainWindow::SendMail() {
    if (!Ask("メールソフトを起動しますか？")) {
        return;
    }
    CDesktopLauncher::OpenUrl(QUrl(QStringLiteral("mailto:") + Utf8(m_addresses.mail)));
}

void CMainWindow::ShowVersion() {
    std::string text = "\n";
    text += std::string(CApplication::kProgramName) + "  Ver." + CApplication::kVersion;
    text += "\n\n";
    text += "Webページ ： " + m_addresses.webPage + "\n";
    text += "Eメール ： " + m_addresses.mail + "\n";
    text += "\n";
    text += "実行フォルダ ： " + m_app->startFolder + "\n";
    text += "使用DLL ： kakasi.dll , mp3infp.dll";
    text += "\n\n";
    ShowMessageBox(text, BoxButtons::Ok);
}

void CMainWindow::OnDropFiles(const std::vector<std::string>& paths) {
    if (!IsMainWindowEnabled() || m_openJobRunning || m_ended || m_app == nullptr || paths.empty()) {
        return;
    }
    if (!ClaimJob([](const JobContext& job) { return ConfirmConversion(job, "ファイルを変換しますか？"); })) {
        return;
    }
    StartWorker(m_conversionWorker, [job = m_app->Job(), paths] { DropWorker(job, paths); });
}

bool CMainWindow::ClaimJob(const std::function<bool(const JobContext&)>& confirm) {
    switch (m_app->ClaimJob()) {
    case CApplication::JobClaim::Claimed:
        break;
    case CApplication::JobClaim::JobRunning:
        return false;
    case CApplication::JobClaim::OtherProgram:
        ShowMessageBox(
            "別のSorakinが同じフォルダで変換または復元を実行中です。\n終わってからもう一度実行してください。",
            BoxButtons::Ok);
        return false;
    }
    if (!confirm(m_app->Job())) {
        m_app->ReleaseJob();
        return false;
    }
    return true;
}

void CMainWindow::StartWorker(std::thread& slot, std::function<void()> body) {
    // Disabled before the thread exists, so that nothing can start a second job.
    ApplyEnabled(false);
    m_jobRunning = true;
    if (slot.joinable()) {
        slot.join();
    }
    m_runningWorker = &slot;
    slot = std::thread([this, body = std::move(body)] {
        body();
        QMetaObject::invokeMethod(
            this, [this] { OnWorkerFinished(); }, Qt::QueuedConnection);
    });
}

void CMainWindow::OnWorkerFinished() {
    if (m_runningWorker != nullptr && m_runningWorker->joinable()) {
        m_runningWorker->join();
    }
    m_runningWorker = nullptr;
    m_jobRunning = false;
    ApplyEnabled(true);
    if (m_closePending) {
        OnDestroy();
        return;
    }
    Q_EMIT jobFinished();
}

void CMainWindow::WaitForWorkers() {
    while (m_jobRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    for (std::thread* worker : {&m_conversionWorker, &m_restoreWorker}) {
        if (worker->joinable()) {
            worker->join();
        }
    }
}

void CMainWindow::ApplyEnabled(bool enabled) {
    m_enabled.store(enabled);
    // The window itself stays enabled, so that the boxes it owns still take input.
    if (centralWidget() != nullptr) {
        centralWidget()->setEnabled(enabled);
    }
    menuBar()->setEnabled(enabled);
}

BoxAnswer CMainWindow::ShowMessageBox(const std::string& text, BoxButtons buttons) {
    return RunOnWindowThread([this, &text, buttons] { return CMessageBox::Show(this, text, buttons); });
}

void CMainWindow::SetStatusText(const std::string& text) {
    if (OnWindowThread()) {
        SetStatusTextIfChanged(Utf8(text));
        return;
    }
    // A worker's progress: the newest text is shown at the window thread's next
    // turn; texts superseded before then are never painted.
    std::lock_guard lock(m_statusMutex);
    m_pendingStatus = Utf8(text);
    if (!m_statusPosted) {
        m_statusPosted = true;
        QMetaObject::invokeMethod(
            this, [this] { ShowPendingStatus(); }, Qt::QueuedConnection);
    }
}

void CMainWindow::ShowPendingStatus() {
    QString text;
    {
        std::lock_guard lock(m_statusMutex);
        text = m_pendingStatus;
        m_statusPosted = false;
    }
    SetStatusTextIfChanged(text);
}

int CMainWindow::SetStatusTextIfChanged(const QString& text) {
    if (m_statusLabel == nullptr) {
        return 0;
    }
    if (m_statusLabel->text() == text) {
        return 1;
    }
    m_statusLabel->setText(text);
    Q_EMIT statusTextChanged(text);
    return 0;
}

QString CMainWindow::StatusText() const {
    return m_statusLabel != nullptr ? m_statusLabel->text() : QString();
}

void CMainWindow::EnableMainWindow(bool enable) {
    if (!OnWindowThread()) {
        // A worker's own "enable" waits for the end of its thread.
        if (!enable) {
            RunOnWindowThread([this] { ApplyEnabled(false); });
        }
        return;
    }
    ApplyEnabled(enable);
}

bool CMainWindow::IsMenuChecked(int command) {
    const auto at = std::find(kOptionCommands.begin(), kOptionCommands.end(), command);
    if (at == kOptionCommands.end()) {
        return false;
    }
    return m_optionMirror[static_cast<std::size_t>(at - kOptionCommands.begin())].load();
}

void CMainWindow::SetRestoreControlsEnabled(bool enabled) {
    RunOnWindowThread([this, enabled] {
        if (QPushButton* button = Button(kButtonRestore)) {
            button->setEnabled(enabled);
        }
        if (QAction* action = MenuAction(kRestore)) {
            action->setEnabled(enabled);
        }
    });
}

ScreenSize CMainWindow::GetPrimaryScreenSize() {
    return RunOnWindowThread([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return ScreenSize{};
        }
        return ScreenSize{screen->geometry().width(), screen->geometry().height()};
    });
}

QAction* CMainWindow::MenuAction(int command) const {
    const auto found = m_actions.find(command);
    return found != m_actions.end() ? found->second : nullptr;
}

QPushButton* CMainWindow::Button(int command) const {
    const auto found = m_buttons.find(command);
    return found != m_buttons.end() ? found->second : nullptr;
}

bool CMainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // A submenu or a separator under the mouse leaves the status bar as it is.
        const auto* tip = static_cast<QStatusTipEvent*>(event);
        if (tip->tip().isEmpty() && qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr) {
            return true;
        }
    }
    return QMainWindow::event(event);
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter && watched == centralWidget()) {
        // Entering a button enters the client area first: the button's own
        // Enter follows, so the help text is not cleared in between.
        const auto* enter = static_cast<QEnterEvent*>(event);
        if (qobject_cast<QPushButton*>(centralWidget()->childAt(enter->position().toPoint())) != nullptr) {
            return QMainWindow::eventFilter(watched, event);
        }
    }
    if (type == QEvent::Enter || type == QEvent::MouseMove) {
        QString help;
        for (const ButtonEntry& entry : MainButtons()) {
            if (watched == Button(entry.command)) {
                help = Utf8(entry.help);
            }
        }
        SetStatusTextIfChanged(help);
    } else if (type == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (button != nullptr &&
            (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right)) {
            return MoveButtonFocus(button, key == Qt::Key_Down || key == Qt::Key_Right);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainWindow::MoveButtonFocus(QPushButton* from, bool forward) {
    // The arrow keys walk the four buttons round, skipping disabled ones.
    std::vector<QPushButton*> order;
    for (const ButtonEntry& entry : MainButtons()) {
        order.push_back(Button(entry.command));
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) {
        return false;
    }
    const std::size_t count = order.size();
    std::size_t index = static_cast<std::size_t>(at - order.begin());
    for (std::size_t step = 1; step < count; ++step) {
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        if (order[index]->isEnabled()) {
            order[index]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

void CMainWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    if (m_jobRunning || m_openJobRunning) {
        // Ending now would cut a job short: the window goes once the job has ended.
        m_closePending = true;
        event->ignore();
        return;
    }
    event->accept();
    OnDestroy();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (IsMainWindowEnabled() && !m_openJobRunning && !LocalPaths(event->mimeData()).empty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (IsMainWindowEnabled() && !m_openJobRunning) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CMainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (paths.empty() || !IsMainWindowEnabled() || m_openJobRunning) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Handled after the drop has completed, so that the source is not kept
    // waiting while the question is up.
    QMetaObject::invokeMethod(
        this, [this, paths = std::move(paths)] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

} // namespace sorakin::gui
