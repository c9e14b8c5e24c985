// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Hands documents, web pages and mail addresses to the desktop's default
// handler, and starts a fresh copy of the program. Arguments always travel as
// a list; nothing goes through a shell. Tests replace the starter and the
// opener.

#include <functional>
#include <string>

#include <QString>
#include <QUrl>

namespace sorakin::gui {

class CDesktopLauncher {
public:
    // A local file in the user's default application for its type. false when
    // the desktop could not hand it to any application.
    static bool OpenFile(const std::string& path);
    // A web page or a mailto: address; false as for OpenFile.
    static bool OpenUrl(const QUrl& url);

    // Starts program detached, with the working directory given.
    static bool StartDetached(const QString& program, const QString& workingDirectory);

    using Starter = std::function<bool(const QString& program, const QString& workingDirectory)>;
    // Test hook: replaces the real start of a process; an empty one restores it.
    static void SetStarter(Starter starter);

    using Opener = std::function<bool(const QUrl& url)>;
    // Test hook: replaces the desktop's opening of files and URLs (its result is
    // OpenFile's and OpenUrl's); an empty one restores it.
    static void SetOpener(Opener opener);
};

} // namespace sorakin::gui
