// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Hands documents, web pages and mail addresses to the desktop's default
// handler (xdg-open), and starts a fresh copy of the program. Arguments always
// travel as a list; nothing goes through a shell. Tests replace the starter
// and the opener.

#include <functional>
#include <string>

#include <QString>
#include <QUrl>

class QObject;

namespace sorakin::gui {

class CDesktopLauncher {
public:
    // Called on the window thread when the opener, started, ended with a failure.
    using Failed = std::function<void()>;

    // A local file in the user's default application for its type. false when
    // the opener could not be started. The window is not held up while the
    // opener runs: when it ends with a status other than 0 (or crashes),
    // failed is called, unless context has gone by then.
    static bool OpenFile(const std::string& path, QObject* context = nullptr, Failed failed = {});
    // A web page or a mailto: address; as OpenFile.
    static bool OpenUrl(const QUrl& url, QObject* context = nullptr, Failed failed = {});

    // Starts program detached, with the working directory given.
    static bool StartDetached(const QString& program, const QString& workingDirectory);

    using Starter = std::function<bool(const QString& program, const QString& workingDirectory)>;
    // Test hook: replaces the real start of a process; an empty one restores it.
    static void SetStarter(Starter starter);

    using Opener = std::function<bool(const QUrl& url)>;
    // Test hook: replaces the desktop's opening of files and URLs (its result is
    // OpenFile's and OpenUrl's; failed is never called); an empty one restores it.
    static void SetOpener(Opener opener);
};

} // namespace sorakin::gui
