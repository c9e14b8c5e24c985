#include "gui/CDesktopLauncher.h"

#include <mutex>

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace sorakin::gui {

namespace {

std::mutex g_starterMutex;
CDesktopLauncher::Starter g_starter;

} // namespace

bool CDesktopLauncher::OpenFile(const std::string& path) {
    return OpenUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
}

bool CDesktopLauncher::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool CDesktopLauncher::StartDetached(const QString& program, const QString& workingDirectory) {
    Starter starter;
    {
        std::lock_guard<std::mutex> lock(g_starterMutex);
        starter = g_starter;
    }
    if (starter) {
        return starter(program, workingDirectory);
    }
    return QProcess::startDetached(program, QStringList(), workingDirectory);
}

void CDesktopLauncher::SetStarter(Starter starter) {
    std::lock_guard<std::mutex> lock(g_starterMutex);
    g_starter = std::move(starter);
}

} // namespace sorakin::gui
