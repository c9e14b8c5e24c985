// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A whole desktop program on a temporary start folder, with the hooks that
// keep tests from starting processes or opening URLs, and helpers to look at
// the files it writes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "gui/CDesktopProgram.h"
#include "support/TempDir.h"

namespace sorakin::guitest {

// Every URL the program hands to the desktop, instead of opening it.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.push_back(url); }
};

struct StartedProcess {
    QString program;
    QString workingDirectory;
};

void InstallTestHooks();
UrlRecorder& OpenedUrls();
std::vector<StartedProcess> StartedProcesses();
// Forgets everything recorded and scripted so far.
void ResetTestHooks();

class ProgramFixture {
public:
    // settings: the text of sorakin.ini, none when empty. The program is built
    // (information window, settings, tag library, tables) but not started.
    explicit ProgramFixture(const QByteArray& settings = QByteArray(),
                            const std::string& tagLibraryPath = std::string());
    ~ProgramFixture();

    // The main window's creation.
    void Start();

    gui::CDesktopProgram& Program() { return *m_program; }
    gui::CMainWindow& Main() { return m_program->MainWindow(); }
    gui::CInfoWindow& Info() { return m_program->InfoWindow(); }

    const std::string& Folder() const { return m_folder.Path(); }
    std::string PathOf(const std::string& relative) const { return m_folder.Path() + "/" + relative; }
    void WriteFile(const std::string& relative, const QByteArray& bytes) const;
    bool Exists(const std::string& relative) const;

    int SettingsInt(const char* section, const char* key, int def = -12345) const;
    int LogInt(const char* section, const std::string& key, int def = -12345) const;
    std::string LogText(const char* section, const std::string& key) const;
    // The lines of the information window's page.
    QStringList PageLines() const;

    // Ends the program through the Exit command and waits for its end.
    bool Exit();

private:
    test::TempDir m_folder;
    std::unique_ptr<gui::CDesktopProgram> m_program;
};

// Builds a program and starts it.
std::unique_ptr<ProgramFixture> StartProgram(const QByteArray& settings = QByteArray());

// Sends a drop of these local files to the window, as the desktop would.
void DropFiles(QWidget& window, const std::vector<std::string>& paths);

// Calls answer with the modal window once it is up (a box or dialog runs its
// own loop); once.
void WhenModalAppears(std::function<void(QWidget*)> answer);

// sorakin.ini that shows the information window at start.
extern const QByteArray kShowInfo;
// sorakin.log holding one entry of one rename.
extern const QByteArray kLogWithEntry;
// Shows, raises and activates the window; false when it did not become active.
bool Activate(QWidget& window);

} // namespace sorakin::guitest
