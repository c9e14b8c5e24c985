// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CWindowCommands.h"

#include <optional>
#include <string_view>
#include <utility>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUrl>

#include "app/CApplication.h"
#include "gui/AboutText.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CJobRunner.h"
#include "gui/CLanguageSetup.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/COpenFileDialog.h"
#include "gui/CPreviewDialog.h"
#include "gui/Commands.h"
#include "gui/ItemQuestion.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "journal/Durability.h"
#include "messages/UserInterface.h"
#include "platform/FileSystem.h"
#include "platform/FolderSync.h"

namespace sorakin::gui {

namespace {

// Window thread only, like the commands.
std::string g_programFolder;

std::string ProgramFolder() {
    return g_programFolder.empty() ? platform::GetExecutableDir() : g_programFolder;
}

QString Local(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

std::vector<std::string> CWindowCommands::HelpFileCandidates(const std::string& startFolder,
                                                             const std::string& programFolder) {
    std::vector<std::string> candidates{startFolder + "/" + kHelpFile};
    if (programFolder.empty()) {
        return candidates;
    }
    // Beside the program (a build's bin folder), then <prefix>/share/sorakin-help
    // for a program in <prefix>/bin or, as installed, in <prefix>/lib/sorakin
    // (a folder of its own: ~/.local/share/sorakin is a user's start folder).
    for (const char* relative : {"/help/", "/../share/sorakin-help/", "/../../share/sorakin-help/"}) {
        const QString path = QDir::cleanPath(Local(programFolder + relative + "help.html"));
        candidates.push_back(QFile::encodeName(path).toStdString());
    }
    return candidates;
}

std::string CWindowCommands::FindHelpFile(const std::string& startFolder, const std::string& programFolder) {
    std::vector<std::string> candidates = HelpFileCandidates(startFolder, programFolder);
    if (CLanguageSetup::Current() == messages::UiLanguage::English) {
        // The English page where there is one, else the Japanese page of the same folder.
        std::vector<std::string> english;
        for (const std::string& candidate : candidates) {
            english.push_back(candidate.substr(0, candidate.size() - std::string_view(".html").size()) + ".en.html");
            english.push_back(candidate);
        }
        candidates = std::move(english);
    }
    for (const std::string& candidate : candidates) {
        if (QFileInfo(Local(candidate)).isFile()) {
            return candidate;
        }
    }
    return candidates.front();
}

void CWindowCommands::SetProgramFolder(std::string folder) {
    g_programFolder = std::move(folder);
}

void CWindowCommands::SetUp(app::CApplication& app, const AuthorAddresses& addresses) {
    m_app = &app;
    m_addresses = addresses;
}

bool CWindowCommands::ConfirmJob(const jobs::JobContext& job, const std::vector<std::string>& paths,
                                 const char* question) {
    // The list takes the place of the question: the user sees what would change.
    if (job.options.previewBeforeJob) {
        return CPreviewDialog::Ask(&m_window, job, paths);
    }
    return ConfirmConversion(job, QuestionWithItems(question, paths));
}

bool CWindowCommands::Ask(const char* question) {
    return m_ui.ShowMessageBox(question, messages::BoxButtons::YesNo) == messages::BoxAnswer::Yes;
}

void CWindowCommands::Run(command::Command command) {
    using namespace sorakin::command;
    switch (command) {
    case kButtonOpen:
    case kOpen:
    case kAccelOpen:
        Open(COpenFileDialog::Kind::Files);
        break;
    case kOpenFolder:
        Open(COpenFileDialog::Kind::Folders);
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
    case kShowLog:
        ShowLog();
        break;
    case kDeleteLog:
        DeleteLog();
        break;
    case kEditBeforeTable:
        EditTable(app::CApplication::kBeforeTableFile);
        break;
    case kEditAfterTable:
        EditTable(app::CApplication::kAfterTableFile);
        break;
    case kEditFilenameTable:
        EditTable(app::CApplication::kFilenameTableFile);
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

void CWindowCommands::Open(COpenFileDialog::Kind kind) {
    const std::optional<std::vector<std::string>> paths =
        COpenFileDialog::GetOpenPaths(&m_window, m_app->settings.openFolder, kind);
    if (!paths || paths->empty()) {
        return;
    }
    // The next dialog starts where this was found, also after a restart.
    m_app->settings.openFolder = platform::FolderOf(paths->front());
    if (kind == COpenFileDialog::Kind::Folders || paths->size() > 1) {
        ConvertDropped(*paths, kind == COpenFileDialog::Kind::Folders ? kOpenFoldersQuestion : kOpenQuestion);
        return;
    }
    const std::string& path = paths->front();
    if (!m_jobs.Claim([this, &path](const jobs::JobContext& job) { return ConfirmJob(job, {path}, kOpenQuestion); })) {
        return;
    }
    m_jobs.RunOnWindowThread([this, &path] { RunOpenJob(m_app->Job(), path); });
}

bool CWindowCommands::RestoreOffered() const {
    const auto* window = qobject_cast<const CMainWindow*>(&m_window);
    const QAction* action = window != nullptr ? window->MenuAction(command::kRestore) : nullptr;
    return action != nullptr && action->isEnabled();
}

void CWindowCommands::Restore() {
    // Restore offered while the log has lost its entries (another program
    // restored them or deleted the log) is told so; with Restore grey there is
    // nothing to say.
    const bool offered = RestoreOffered();
    bool nothingToRestore = false;
    if (!m_jobs.Claim([&nothingToRestore](const jobs::JobContext& job) {
            UpdateRestoreControls(job);
            if (!job.log.HasEntry()) {
                nothingToRestore = true;
                return false;
            }
            return ConfirmRestore(job);
        })) {
        if (nothingToRestore && offered) {
            m_ui.ShowMessageBox(kNothingToRestore, messages::BoxButtons::Ok);
        }
        return;
    }
    m_jobs.StartWorker(CJobRunner::Worker::Restore, [job = m_app->Job()] { RestoreThreadProc(job); });
}

void CWindowCommands::ConvertDropped(const std::vector<std::string>& paths, const char* question) {
    if (!m_jobs.Claim(
            [this, &paths, question](const jobs::JobContext& job) { return ConfirmJob(job, paths, question); })) {
        return;
    }
    m_jobs.StartWorker(CJobRunner::Worker::Conversion, [job = m_app->Job(), paths] { DropWorker(job, paths); });
}

void CWindowCommands::ConvertGivenAtStart(const std::vector<std::string>& paths) {
    // Nobody in front of the window asked for this job yet: nothing changes
    // before the user has seen the list and started it.
    if (!m_jobs.Claim([this, &paths](const jobs::JobContext& job) {
            return CPreviewDialog::Ask(&m_window, job, paths, CPreviewDialog::DefaultButton::Cancel);
        })) {
        return;
    }
    m_jobs.StartWorker(CJobRunner::Worker::Conversion, [job = m_app->Job(), paths] { DropWorker(job, paths); });
}

void CWindowCommands::DeleteLog() {
    // Claimed like a job, so that the log is never deleted under another
    // program's running job on the same start folder.
    if (!m_jobs.Claim([this](const jobs::JobContext&) {
            // What cannot be undone is not done by a stray Enter: No is the default.
            return CMessageBox::Show(&m_window,
                                     std::string(texts::kDeleteLogWarning) + "\n" + texts::kDeleteLogQuestion,
                                     messages::BoxButtons::YesNo, messages::BoxAnswer::No) == messages::BoxAnswer::Yes;
        })) {
        return;
    }
    if (m_app->restoreLog.DeleteLog()) {
        UpdateRestoreControls(m_app->Job());
    }
    m_app->ReleaseJob();
}

void CWindowCommands::TellNotOpened(const char* what, const std::string& target, const std::string& advice) {
    m_ui.ShowMessageBox(std::string(what) + "\n\n" + target + "\n\n" + advice, messages::BoxButtons::Ok);
}

bool CWindowCommands::OpenDocument(const std::string& path) {
    // An opener that starts but then fails (no application for the type) gives
    // the same box once it has ended.
    if (CDesktopLauncher::OpenFile(path, &m_window,
                                   [this, path] { TellNotOpened(kFileNotOpened, path, kFileAdvice); })) {
        return true;
    }
    TellNotOpened(kFileNotOpened, path, kFileAdvice);
    return false;
}

void CWindowCommands::Help() {
    if (!Ask(kHelpQuestion)) {
        return;
    }
    OpenDocument(FindHelpFile(m_app->startFolder, ProgramFolder()));
}

void CWindowCommands::ShowLog() {
    OpenDocument(m_app->restoreLog.Path());
}

void CWindowCommands::EditTable(const char* fileName) {
    // The notice only when an editor has the table.
    if (OpenDocument(m_app->startFolder + "/" + fileName)) {
        m_ui.ShowMessageBox(kTableNotice, messages::BoxButtons::Ok);
    }
}

void CWindowCommands::OpenWebPage() {
    // The window offers no web page when there is none to open.
    if (m_addresses.webPage.empty()) {
        return;
    }
    const auto webPageNotOpened = [this, webPage = m_addresses.webPage] {
        TellNotOpened(kWebPageNotOpened, webPage, kWebPageAdvice);
    };
    if (!CDesktopLauncher::OpenUrl(QUrl(QString::fromUtf8(m_addresses.webPage)), &m_window, webPageNotOpened)) {
        webPageNotOpened();
    }
}

void CWindowCommands::SendMail() {
    if (m_addresses.mail.empty()) {
        return;
    }
    if (!Ask(kMailQuestion)) {
        return;
    }
    const auto mailNotStarted = [this, mail = m_addresses.mail] { TellNotOpened(kMailNotStarted, mail, kMailAdvice); };
    if (!CDesktopLauncher::OpenUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(m_addresses.mail)), &m_window,
                                   mailNotStarted)) {
        mailNotStarted();
    }
}

void CWindowCommands::ShowVersion() {
    m_ui.ShowMessageBox(AboutText(m_app->startFolder, m_addresses), messages::BoxButtons::Ok);
}

} // namespace sorakin::gui
