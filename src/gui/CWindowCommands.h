// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The work behind the main window's commands, once the window has let one
// through: the Open, Restore and drop jobs, deleting the log, and what is
// handed to the desktop (the help, the log, the tables, the web page, mail)
// or shown in a box (the version). What the desktop cannot open is told in a
// box, with what the user can do instead.

#include <string>
#include <vector>

#include "gui/AuthorAddresses.h"
#include "gui/COpenFileDialog.h"
#include "gui/Commands.h"
#include "gui/WindowTexts.h"
#include "messages/CoreTexts.h"

class QWidget;

namespace sorakin::app {
class CApplication;
}
namespace sorakin::jobs {
struct JobContext;
}
namespace sorakin::messages {
class IUserInterface;
}

namespace sorakin::app {}
namespace sorakin::jobs {}
namespace sorakin::messages {}

namespace sorakin {

namespace gui {

class CJobRunner;

class CWindowCommands {
public:
    // The texts of the boxes (gui/WindowTexts.h; a drop asks the core's question).
    static constexpr const char* kHelpQuestion = texts::kHelpQuestion;
    static constexpr const char* kMailQuestion = texts::kMailQuestion;
    static constexpr const char* kTableNotice = texts::kTableNotice;
    static constexpr const char* kNothingToRestore = texts::kNothingToRestore;
    static constexpr const char* kDropQuestion = messages::texts::kConvertQuestion;
    static constexpr const char* kOpenQuestion = texts::kOpenQuestion;
    static constexpr const char* kOpenFoldersQuestion = texts::kOpenFoldersQuestion;
    static constexpr const char* kFileNotOpened = texts::kFileNotOpened;
    static inline const std::string kFileAdvice = std::string(texts::kOpenByPath) + "\n" + texts::kDesktopChoosesOpener;
    static constexpr const char* kWebPageNotOpened = texts::kWebPageNotOpened;
    static constexpr const char* kWebPageAdvice = texts::kWebPageAdvice;
    static constexpr const char* kMailNotStarted = texts::kMailNotStarted;
    static constexpr const char* kMailAdvice = texts::kMailAdvice;

    // The help file's place relative to a folder that holds it.
    static constexpr const char* kHelpFile = "help/help.html";
    // Where the help is looked for, in order: the start folder, beside the
    // program, and the shared data folder of an installed program.
    static std::vector<std::string> HelpFileCandidates(const std::string& startFolder,
                                                       const std::string& programFolder);
    // The first candidate that is a file; the start folder's when none is.
    static std::string FindHelpFile(const std::string& startFolder, const std::string& programFolder);
    // Test hook: the folder taken for the running program's; empty restores it.
    static void SetProgramFolder(std::string folder);

    CWindowCommands(QWidget& window, messages::IUserInterface& ui, CJobRunner& jobs)
        : m_window(window), m_ui(ui), m_jobs(jobs) {}
    CWindowCommands(const CWindowCommands&) = delete;
    CWindowCommands& operator=(const CWindowCommands&) = delete;

    void SetUp(app::CApplication& app, const AuthorAddresses& addresses);

    // The commands that are neither an option's mark, the information window
    // nor Exit (the window has those).
    void Run(command::Command command);

    // One file chosen is converted here on the window thread; several files
    // or folders go into one job, as a drop of them does.
    void Open(COpenFileDialog::Kind kind);
    void Restore();
    void ConvertDropped(const std::vector<std::string>& paths, const char* question = kDropQuestion);
    // Paths the program was started with (a file manager's "Open with"): the
    // list of what would change is always shown, with Cancel as its default.
    void ConvertGivenAtStart(const std::vector<std::string>& paths);
    void DeleteLog();

    void Help();
    void ShowLog();
    void EditTable(const char* fileName);
    void OpenWebPage();
    void SendMail();
    void ShowVersion();

private:
    bool Ask(const char* question);
    // The question before a conversion, or the list of what it would change.
    bool ConfirmJob(const jobs::JobContext& job, const std::vector<std::string>& paths, const char* question);
    // Hands the file to the desktop; a box tells when it could not.
    bool OpenDocument(const std::string& path);
    void TellNotOpened(const char* what, const std::string& target, const std::string& advice);
    // Whether the window offers Restore now.
    bool RestoreOffered() const;

    QWidget& m_window;
    messages::IUserInterface& m_ui;
    CJobRunner& m_jobs;
    app::CApplication* m_app = nullptr;
    AuthorAddresses m_addresses;
};

} // namespace gui
} // namespace sorakin
