// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliCommands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/CApplication.h"
#include "app/JournalRecovery.h"
#include "cli/CliConsole.h"
#include "cli/CliLanguage.h"
#include "cli/CliOptions.h"
#include "cli/CliUserInterface.h"
#include "cli/DryRun.h"
#include "cli/HelpText.h"
#include "cli/JobOptions.h"
#include "cli/StdoutPage.h"
#include "cli/Terminal.h"
#include "jobs/ConversionJob.h"
#include "jobs/JobLock.h"
#include "jobs/RestoreJob.h"
#include "messages/CBaseDebug.h"
#include "messages/CTextTranslator.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/FileSystem.h"
#include "platform/PathPresence.h"
#include "platform/PrivateFolder.h"
#include "restore/CRestoreLog.h"
#include "text/DictionaryEnvironment.h"

namespace sorakin::cli {

namespace {

// Carries one command from its arguments to its exit status. RunCli settles usage errors, help and
// version first, then the start folder and the language, and hands over to Convert, Restore or
// ShowLog, which use a Session for output and questions. Convert and Restore work through a
// CApplication: they claim the job, ask the user and then run it, except that a dry run ends
// before the claim. ShowLog opens the log alone and takes the lock only when a journal is waiting.
constexpr const char* kPrefix = "sorakin-cli: ";

// Everything one command needs to reach the user.
struct Session {
    Session(CliIo& io, const CliOptions& options)
        : console(io.out, io.err, io.stderrIsTerminal), page(console), messages(&page),
          terminal(io.in, io.err, io.stdinIsTerminal),
          ui(console, terminal, AnswerPolicy{options.yes, options.onError}) {}

    // Members are built in the order of these declarations, whatever the initialiser list says. So
    // console must stay above page and ui, page above messages, and terminal above ui.
    CliConsole console;
    StdoutPage page;
    messages::CBaseDebug messages;
    TtyTerminal terminal;
    CliUserInterface ui;
};

// One job at a time per start folder, also across programs.
bool ClaimJob(app::CApplication& app, Session& session) {
    // The two cases that break share the message after the switch, since for the user both mean
    // waiting for a job to end. The other refusals report their own cause.
    switch (app.ClaimJob()) {
    case app::CApplication::JobClaim::Claimed:
        return true;
    case app::CApplication::JobClaim::Stopped:
        session.console.Note(std::string(kPrefix) + app.StopMessage());
        return false;
    case app::CApplication::JobClaim::NoLockFile:
        session.console.Note(std::string(kPrefix) + "cannot take the lock file " + app.LockProblem() +
                             "; no job runs without it, so that no other program changes the log meanwhile");
        return false;
    case app::CApplication::JobClaim::JobRunning:
    case app::CApplication::JobClaim::OtherProgram:
        break;
    }
    session.console.Note(std::string(kPrefix) + "another Sorakin job is running on the start folder " +
                         app.startFolder + "; try again when it has ended");
    return false;
}

bool EnsureFolder(const std::string& folder, std::ostream& err) {
    // Private, as the user's data: 0700 for each folder made here.
    if (!platform::CreatePrivateFolders(folder)) {
        err << kPrefix << "cannot create the start folder " << folder << ": " << std::strerror(errno) << '\n';
        return false;
    }
    return true;
}

bool IsRelative(const std::string& path) {
    // The empty test comes first because front() on an empty string is undefined. An empty path
    // therefore counts as relative.
    return path.empty() || path.front() != '/';
}

// A relative path or start folder can only be placed while the current folder
// can be read (it may have been removed under the shell).
bool NeedsCurrentFolder(const CliOptions& options) {
    for (const std::string& path : options.paths) {
        if (IsRelative(path)) {
            return true;
        }
    }
    return options.startFolder && IsRelative(*options.startFolder);
}

// The order of the checks keeps a refusal from leaving traces: paths are tested before the start
// folder is created, the dictionaries before the job is claimed, and the claim is taken before the
// question is asked. A refusal at any of these points returns kExitNotDone with nothing converted.
int Convert(const CliOptions& options, const std::string& startFolder, CliIo& io) {
    std::vector<std::string> paths;
    paths.reserve(options.paths.size());
    for (const std::string& arg : options.paths) {
        paths.push_back(MakeItemPath(arg, io.currentDir));
    }
    const std::vector<bool> exist = platform::PathsExist(paths);
    bool missing = false;
    // exist[i] answers for paths[i], which was made from options.paths[i], so the message shows
    // the argument as it was typed. The loop goes on after a miss, so that one run names all the
    // missing paths.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!exist[i]) {
            io.err << kPrefix << options.paths[i] << ": no such file or folder\n";
            missing = true;
        }
    }

    if (missing) {
        // A typing error must not leave half a batch converted.
        io.err << kPrefix << "nothing converted\n";
        return kExitNotDone;
    }
    if (!EnsureFolder(startFolder, io.err)) {
        return kExitNotDone;
    }
    // Declared before app, which is given its ui and messages, so that it is destroyed after app.
    Session session(io, options);
    // The environment of this process is set either way; the command line needs
    // no restart to use it.
    text::SetUpDictionaryEnvironment(startFolder, &session.messages);
    app::CApplication app(startFolder, session.ui, session.messages);
    app.options = JobOptions(app.settings, options);
    // Only turns syncing on: without the option, whatever app already uses stays in force.
    if (options.sync) {
        app.SetSyncEachChange(true);
    }
    if (!app.converter.IsAvailable()) {
        session.console.Note(std::string(kPrefix) + "no KAKASI dictionary found; nothing converted");
        return kExitNotDone;
    }
    // A dry run leaves before ClaimJob, so it can run while another program's job holds the start
    // folder. A table that could not be written still gives kExitNotDone, even when the preview
    // itself returned 0.
    if (options.dryRun) {
        session.console.Note(std::string(kPrefix) + "dry run: nothing is renamed and the log is not written");
        const bool previewed = PreviewConversion(app.Job(), paths) == 0;
        return previewed && !app.TableWriteFailed() ? kExitOk : kExitNotDone;
    }
    if (!ClaimJob(app, session)) {
        return kExitNotDone;
    }
    const jobs::JobContext job = app.Job();
    // The claim is held while the question is open, so no other job can start between the answer
    // and the conversion. After a no, DropWorker is not reached and the claim has to be given back
    // here.
    if (!ConfirmConversion(job, messages::texts::kConvertQuestion)) {
        app.ReleaseJob();
        session.console.Note(std::string(kPrefix) + "nothing converted");
        return kExitNotDone;
    }
    const jobs::JobOutcome outcome = DropWorker(job, paths);
    // A table that could not be written was reported at start: the names were
    // made without it.
    return outcome.aborted || outcome.failedItems > 0 || outcome.logWriteFailed || app.TableWriteFailed() ? kExitNotDone
                                                                                                          : kExitOk;
}

int Restore(const CliOptions& options, const std::string& startFolder, CliIo& io) {
    // A journal without a log: a job died as it created the log; starting finishes it.
    const std::string log = startFolder + "/" + restore::CRestoreLog::kFileName;
    // Tested before the Session and the CApplication exist, and without EnsureFolder: when neither
    // file is there, the command creates no start folder just to say so.
    if (!platform::PathExists(log) && !platform::PathExists(log + "-journal")) {
        io.err << kPrefix << "nothing to restore: the log holds no conversion\n";
        return kExitNotDone;
    }
    Session session(io, options);
    app::CApplication app(startFolder, session.ui, session.messages);
    app.options = JobOptions(app.settings, options);
    if (options.sync) {
        app.SetSyncEachChange(true);
    }
    // A log file can exist and still hold no entry, so the test for the files above is not enough.
    if (!app.restoreLog.HasEntry()) {
        session.console.Note(std::string(kPrefix) + "nothing to restore: the log holds no conversion");
        return kExitNotDone;
    }
    if (!ClaimJob(app, session)) {
        return kExitNotDone;
    }
    const jobs::JobContext job = app.Job();
    if (!ConfirmRestore(job)) {
        app.ReleaseJob();
        session.console.Note(std::string(kPrefix) + "nothing restored");
        return kExitNotDone;
    }
    const jobs::RestoreOutcome outcome = RestoreThreadProc(job);
    // ran is tested next to the failures because a job that did not run may have no failed records
    // to count. One failed record among many is enough for kExitNotDone.
    const bool done = outcome.ran && !outcome.aborted && outcome.failedRecords == 0 && !outcome.logWriteFailed;
    return done ? kExitOk : kExitNotDone;
}

// What a job that died left: finished under the lock before the log is read,
// so that the log shows what a restore would find. false when it could not be.
bool FinishJournals(const std::string& startFolder, restore::CRestoreLog& log, Session& session) {
    const std::string tagJournal = startFolder + "/" + app::CApplication::kTagSaveJournalFile;
    // Without a waiting journal the lock is not touched, so the log can be shown beside a running
    // job.
    if (!app::JournalsWaiting(tagJournal, log)) {
        return true;
    }
    jobs::JobLock lock(startFolder + "/" + app::CApplication::kLockFile);
    // Only a lock held by another program ends here. A lock file that cannot be had goes on to the
    // choice below.
    if (lock.Claim() == jobs::JobClaim::OtherProgram) {
        session.console.Note(std::string(kPrefix) +
                             "the log is being updated by the Sorakin program that runs a job on " + startFolder +
                             "; it finishes the journal, or the next convert or restore does; " +
                             "run this again when that job has ended");
        return false;
    }
    // RecoverJournals changes files, so it runs only with the lock file held. Otherwise
    // WaitingWithoutLock looks at the disk again; if the journals have gone meanwhile it gives
    // nullopt, and this function returns true.
    const std::optional<journal::JournalStop> stop =
        lock.HoldsLockFile() ? app::RecoverJournals(tagJournal, log)
                             : app::WaitingWithoutLock(tagJournal, log, lock.LockPath(), lock.LockError());
    lock.Release();
    if (stop) {
        session.console.Note(std::string(kPrefix) + "the journal " + stop->journal +
                             " cannot be finished: " + stop->reason + "; the log is shown as it is on disk");
        return false;
    }
    return true;
}

int ShowLog(const CliOptions& options, const std::string& startFolder, CliIo& io) {
    Session session(io, options);
    // The log alone: no tables are created, no library is loaded.
    restore::CRestoreLog log(startFolder);
    const bool finished = FinishJournals(startFolder, log, session);
    // After a failed FinishJournals the log is still shown when it has a stop of its own or when
    // its own journal is absent, so a music file journal alone does not hide it. The status is
    // kExitNotDone in those cases too.
    if (!finished && !log.Stop() && platform::PathExists(log.JournalPath())) {
        return kExitNotDone; // being updated: what is on disk now may be half of an update
    }
    const int status = finished ? kExitOk : kExitNotDone;
    if (!log.HasEntry()) {
        session.console.Line("The log holds no conversion.");
        return status;
    }
    std::string summary = jobs::RestoreSummary(log);
    // Line adds its own line break, so the trailing ones go. The empty test also ends the loop for
    // a summary made of line breaks alone, before back() would be called on nothing.
    while (!summary.empty() && summary.back() == '\n') {
        summary.pop_back();
    }
    // The template is filled first, and TranslateText then receives the finished text as a whole.
    session.console.Line(messages::TranslateText(messages::FillText(messages::texts::kConvertedOn, {summary})));

    return status;
}

} // namespace

int RunCli(const std::vector<std::string>& args, CliIo& io) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        io.err << kPrefix << parsed.error << '\n' << kUsageHint << std::flush;
        return kExitUsage;
    }
    const CliOptions& options = parsed.options;
    // Help wins when version is given too. Both are answered before any folder is looked at, so
    // they work without HOME and without a readable current folder.
    if (options.help) {
        io.out << kHelpText << std::flush;
        return kExitOk;
    }
    if (options.version) {
        io.out << "sorakin-cli (" << app::CApplication::kProgramName << ") " << app::CApplication::kVersion << '\n'
               << std::flush;
        return kExitOk;
    }
    // An empty currentDir matters only when something must be placed against it: "/music/a.mp3"
    // with an absolute start folder passes, while "a.mp3" stops here, before MakeItemPath would
    // need the folder.
    if (io.currentDir.empty() && NeedsCurrentFolder(options)) {
        io.err << kPrefix << "the current folder cannot be read; give absolute paths\n" << std::flush;
        return kExitNotDone;
    }
    const auto startFolder = ResolveStartFolder(options.startFolder, io.getEnv, io.currentDir);
    if (!startFolder) {
        io.err << kPrefix << "no start folder: set HOME or SORAKIN_HOME, or give --start-folder\n" << std::flush;
        return kExitUsage;
    }
    // The message lines, questions and notices in the chosen language, for this command only.
    const ScopedCliLanguage language(ChooseCliLanguage(options.language, *startFolder, io.getEnv));
    // The language object above stays alive until the chosen command has returned its status; its
    // destructor then removes the translator.
    switch (options.command) {
    case Command::Convert:
        return Convert(options, *startFolder, io);
    case Command::Restore:
        return Restore(options, *startFolder, io);
    case Command::Log:
        return ShowLog(options, *startFolder, io);
    case Command::None:
        break;
    }
    return kExitUsage;
}

} // namespace sorakin::cli
