// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CDesktopLauncher.h"

#include <mutex>

#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>

namespace sorakin::gui {

namespace {

std::mutex g_hookMutex;
CDesktopLauncher::Starter g_starter;
CDesktopLauncher::Opener g_opener;

constexpr const char* kOpener = "xdg-open";

// Starts xdg-open on the URL (a local file as its path) and lets it run; its
// end is looked at when the window thread gets to it.
bool StartOpener(const QUrl& url, QObject* context, CDesktopLauncher::Failed failed) {
    auto* process = new QProcess();
    process->setProgram(QString::fromLatin1(kOpener));
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // What xdg-open says (such as "no method available") goes where ours goes;
    // an application it keeps in the foreground never fills a pipe nobody reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (failed) {
        QObject::connect(process, &QProcess::finished, context != nullptr ? context : process,
                         [failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || exitCode != 0) {
                                 failed();
                             }
                         });
    }
    process->start();
    // Only the start is waited for (the exec of the program), not its end.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

} // namespace

bool CDesktopLauncher::OpenFile(const std::string& path, QObject* context, Failed failed) {
    return OpenUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))), context, std::move(failed));
}

bool CDesktopLauncher::OpenUrl(const QUrl& url, QObject* context, Failed failed) {
    Opener opener;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        opener = g_opener;
    }
    if (opener) {
        return opener(url);
    }
    return StartOpener(url, context, std::move(failed));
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
