// SPDX-License-Identifier: GPL-2.0-or-later
#include "ProgramFixture.h"

#include <mutex>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "gui/CDesktopLauncher.h"
#include "gui/CMessageBox.h"
#include "gui/CMessagePageView.h"
#include "gui/COpenFileDialog.h"
#include "ini/Profile.h"

namespace sorakin::guitest {

namespace {

// Backs the GUI tests: it replaces the ways the program reaches the desktop with recorders and
// runs a whole program on a temporary folder. InstallTestHooks has to run before the first program
// is built, since it alone sets the starter and the URL handlers. Each ProgramFixture then clears
// what earlier tests recorded, so a test sees just its own URLs and processes. The recorded state
// is global, so two fixtures alive at once would share it.
std::mutex g_startedMutex;
std::vector<StartedProcess> g_started;

QString Local(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

UrlRecorder& OpenedUrls() {
    static UrlRecorder recorder;
    return recorder;
}

namespace {

// The desktop's opener is never started: what it would open is recorded.
void RecordOpenedUrls() {
    gui::CDesktopLauncher::SetOpener([](const QUrl& url) {
        OpenedUrls().open(url);
        return true;
    });
}

} // namespace

void InstallTestHooks() {
    RecordOpenedUrls();
    // Catches URLs opened through QDesktopServices directly, past CDesktopLauncher. Qt calls the
    // slot by its name, so "open" must match UrlRecorder's slot.
    for (const char* scheme : {"file", "http", "https", "mailto"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &OpenedUrls(), "open");
    }
    gui::CDesktopLauncher::SetStarter([](const QString& program, const QString& workingDirectory) {
        std::lock_guard<std::mutex> lock(g_startedMutex);
        g_started.push_back(StartedProcess{program, workingDirectory});
        return true;
    });
}

// Returns a copy made under the lock, so the caller can walk it while the starter adds more.
std::vector<StartedProcess> StartedProcesses() {
    std::lock_guard<std::mutex> lock(g_startedMutex);
    return g_started;
}

void ResetTestHooks() {
    RecordOpenedUrls();
    gui::CMessageBox::ResetTestHooks();
    gui::COpenFileDialog::ResetTestHooks();
    OpenedUrls().urls.clear();
    std::lock_guard<std::mutex> lock(g_startedMutex);
    g_started.clear();
}

ProgramFixture::ProgramFixture(const QByteArray& settings, const std::string& tagLibraryPath) {
    // This also drops scripted answers for boxes and dialogs, so a test must script them after
    // building the fixture.
    ResetTestHooks();
    if (!settings.isEmpty()) {
        // Must be written before the program is built, because the constructor already loads the
        // settings.
        WriteFile("sorakin.ini", settings);
    }
    m_program = std::make_unique<gui::CDesktopProgram>(m_folder.Path(), tagLibraryPath);
}

ProgramFixture::~ProgramFixture() {
    // Destroyed explicitly so that the message box hooks still apply while the program is torn
    // down.
    m_program.reset();
    gui::CMessageBox::ResetTestHooks();
}

void ProgramFixture::Start() {
    m_program->Start();
}

void ProgramFixture::WriteFile(const std::string& relative, const QByteArray& bytes) const {
    const QString path = Local(PathOf(relative));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

bool ProgramFixture::Exists(const std::string& relative) const {
    return QFileInfo::exists(Local(PathOf(relative)));
}

int ProgramFixture::SettingsInt(const char* section, const char* key, int def) const {
    return ini::GetProfileInt(PathOf("sorakin.ini"), section, key, def);
}

int ProgramFixture::LogInt(const char* section, const std::string& key, int def) const {
    ini::ForgetProfile(PathOf("sorakin.log"));
    return ini::GetProfileInt(PathOf("sorakin.log"), section, key, def);
}

std::string ProgramFixture::LogText(const char* section, const std::string& key) const {
    ini::ForgetProfile(PathOf("sorakin.log"));
    return ini::GetProfileString(PathOf("sorakin.log"), section, key, "(missing)");
}

QStringList ProgramFixture::PageLines() const {
    const QString text = m_program->MessagePage().toPlainText();
    // Splitting an empty string would give one empty line; an empty page has to count as none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool ProgramFixture::Exit() {
    // The spy must exist before the command is sent, or an end signalled during OnCommand would be
    // missed.
    QSignalSpy ended(&Main(), &gui::CMainWindow::ended);
    Main().OnCommand(command::kExit);
    return QTest::qWaitFor([&] { return ended.count() == 1; });
}

std::unique_ptr<ProgramFixture> StartProgram(const QByteArray& settings) {
    auto fixture = std::make_unique<ProgramFixture>(settings);
    fixture->Start();
    return fixture;
}

// Call this before the code that opens the modal: that call blocks, and the timer fires inside the
// modal's own loop.
void WhenModalAppears(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before answering, since answer may run an event loop in which the timer
            // would fire again.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

void DropFiles(QWidget& window, const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls.push_back(QUrl::fromLocalFile(Local(path)));
    }
    mime.setUrls(urls);
    const QPointF where(40, 40);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter event must come first: Qt passes a drop to the widget that accepted the drag.
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

const QByteArray kShowInfo = "[info]\r\nShow=1\r\n";
// The count must match the items: No1-Count=1 goes with the single item No1-0.
const QByteArray kLogWithEntry = "[info]\r\nnIndex=1\r\n[data]\r\nNo1-Count=1\r\nNo1-Date=2024年5月6日7時8分9秒\r\n"
                                 "No1-0-Path=/nowhere/a\r\nNo1-0-Type=FILE\r\nNo1-0-Data=b\r\n";

bool Activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace sorakin::guitest
