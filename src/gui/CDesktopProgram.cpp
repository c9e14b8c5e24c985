// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CDesktopProgram.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/CApplication.h"
#include "gui/AuthorAddresses.h"
#include "gui/CMessagePageView.h"
#include "gui/MainIcon.h"
#include "gui/ResourceTables.h"
#include "gui/WindowCatalogue.h"

// The icon lives in a resource file of a static library: register it by hand.
static void InitResources() {
    Q_INIT_RESOURCE(sorakin);
}

namespace sorakin::gui {

namespace {

app::ScreenSize PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return app::ScreenSize{};
    }
    return app::ScreenSize{screen->geometry().width(), screen->geometry().height()};
}

} // namespace

CDesktopProgram::Resources::Resources() {
    InitResources();
}

CDesktopProgram::CDesktopProgram(const std::string& startFolder, const std::string& tagLibraryPath)
    : m_language(startFolder), m_page(m_infoWindow.CreatePage(WindowText(kWindowContext, kMessageTabLabel))),
      m_messages(m_page), m_mainWindow(m_infoWindow, m_messages) {
    // The page keeps every line, the tag library's start-up errors too, for when the window is opened.
    m_app = std::make_unique<app::CApplication>(startFolder, m_mainWindow.UserInterface(), m_messages, tagLibraryPath,
                                                PrimaryScreenSize());
}

CDesktopProgram::~CDesktopProgram() {
    m_mainWindow.WaitForWorkers();
    m_app->tagLibrary.Release();
    m_app.reset();
    m_messages.SetPage(nullptr);
}

void CDesktopProgram::Start() {
    m_mainWindow.Create(*m_app, AuthorAddresses::Load(m_app->settings.Path()));
}

void CDesktopProgram::ConvertAtStart(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return;
    }
    // Queued behind whatever the window's creation queued, like a drop that
    // is handled once it has completed.
    QMetaObject::invokeMethod(
        &m_mainWindow,
        [this, paths] {
            if (!m_mainWindow.HasEnded()) {
                m_mainWindow.OnStartFiles(paths);
            }
        },
        Qt::QueuedConnection);
}

void CDesktopProgram::SetUpApplication(QApplication& /*application*/) {
    InitResources();
    QApplication::setApplicationName(QString::fromUtf8(app::CApplication::kProgramName));
    QApplication::setApplicationVersion(QString::fromUtf8(app::CApplication::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(build::kDesktopId));
    QApplication::setWindowIcon(MainIcon());
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace sorakin::gui
