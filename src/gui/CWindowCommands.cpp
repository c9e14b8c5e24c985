#include "gui/CWindowCommands.h"

#include <optional>

#include <QString>
#include <QUrl>

#include "app/CApplication.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CJobRunner.h"
#include "gui/COpenFileDialog.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"
#include "messages/UserInterface.h"

namespace sorakin::gui {

void CWindowCommands::SetUp(CApplication& app, const AuthorAddresses& addresses) {
    m_app = &app;
    m_addresses = addresses;
}

bool CWindowCommands::Ask(const char* question) {
    return m_ui.ShowMessageBox(question, BoxButtons::YesNo) == BoxAnswer::Yes;
}

void CWindowCommands::Open() {
    std::optional<std::string> path = COpenFileDialog::GetOpenFileName(&m_window);
    if (!path) {
        return;
    }
    if (!m_jobs.Claim(
            [](const JobContext& job) { return ConfirmConversion(job, "選択したファイルを変換しますか？"); })) {
        return;
    }
    m_jobs.RunOnWindowThread([this, &path] { RunOpenJob(m_app->Job(), *path); });
}

void CWindowCommands::Restore() {
    if (!m_jobs.Claim([](const JobContext& job) { return ConfirmRestore(job); })) {
        return;
    }
    m_jobs.StartWorker(CJobRunner::Worker::Restore, [job = m_app->Job()] { RestoreThreadProc(job); });
}

void CWindowCommands::ConvertDropped(const std::vector<std::string>& paths) {
    if (!m_jobs.Claim([](const JobContext& job) { return ConfirmConversion(job, "ファイルを変換しますか？"); })) {
        return;
    }
    m_jobs.StartWorker(CJobRunner::Worker::Conversion, [job = m_app->Job(), paths] { DropWorker(job, paths); });
}

void CWindowCommands::DeleteLog() {
    // Claimed like a job, so that the log is never deleted under another
    // program's running job on the same start folder.
    if (!m_jobs.Claim([this](const JobContext&) {
            return Ask("ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。\n"
                       "ファイルを削除しますか？");
        })) {
        return;
    }
    if (m_app->restoreLog.DeleteLog() == 1) {
        UpdateRestoreControls(m_app->Job());
    }
    m_app->ReleaseJob();
}

void CWindowCommands::Help() {
    if (!Ask("ヘルプファイルを開きますか？")) {
        return;
    }
    CDesktopLauncher::OpenFile(m_app->startFolder + "/help/help.html");
}

void CWindowCommands::ShowLog() {
    CDesktopLauncher::OpenFile(m_app->restoreLog.Path());
}

void CWindowCommands::EditTable(const char* fileName) {
    CDesktopLauncher::OpenFile(m_app->startFolder + "/" + fileName);
    m_ui.ShowMessageBox("設定の変更内容はソフトの再起動後反映されます。", BoxButtons::YesNo);
}

void CWindowCommands::OpenWebPage() {
    CDesktopLauncher::OpenUrl(QUrl(QString::fromUtf8(m_addresses.webPage)));
}

void CWindowCommands::SendMail() {
    if (!Ask("メールソフトを起動しますか？")) {
        return;
    }
    CDesktopLauncher::OpenUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(m_addresses.mail)));
}

void CWindowCommands::ShowVersion() {
    std::string text = "\n";
    text += std::string(CApplication::kProgramName) + "  Ver." + CApplication::kVersion;
    text += "\n\n";
    text += "Webページ ： " + m_addresses.webPage + "\n";
    text += "Eメール ： " + m_addresses.mail + "\n";
    text += "\n";
    text += "実行フォルダ ： " + m_app->startFolder + "\n";
    text += "使用DLL ： kakasi.dll , mp3infp.dll";
    text += "\n\n";
    m_ui.ShowMessageBox(text, BoxButtons::Ok);
}

} // namespace sorakin::gui
