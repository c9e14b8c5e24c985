// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CDesktopLauncher.h"

#include <mutex>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace sorakin::gui {

namespace {

std::mutex g_hookMutex;
CDesktopLauncher::Starter g_starter;
CDesktopLauncher::Opener g_opener;

} // namespace

bool CDesktopLauncher::OpenFile(const std::string& path) {
    return OpenUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool CDesktopLauncher::OpenUrl(const QUrl& url) {
    Opener opener;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        opener = g_opener;
    }
    if (opener) {
        return opener(url);
    }
    return QDesktopServices::openUrl(url);
}

bool CDesktopLauncher::StartDetached(const QString& program, const QString& workingDirectory) {
    Starter starter;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        starter = g_starter;
    }
    if (starter) {
        return starter(program, workingDirectory);
    }
    return QProcess::startDetached(program, QStringList(), workingDirectory);
}

void CDesktopLauncher::SetStarter(Starter starter) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_starter = std::move(starter);
}

void CDesktopLauncher::SetOpener(Opener opener) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_opener = std::move(opener);
}

} // namespace sorakin::gui
