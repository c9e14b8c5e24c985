// SPDX-License-Identifier: GPL-2.0-or-later
// Jobs started from the window: drops, the Open command and Restore, with
// their questions, progress texts, renames and log; the window closed to
// other commands while a job runs; closing the program during a job.
#include <csignal>

#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/COpenFileDialog.h"
#include "gui/CTerminationWatcher.h"
#include "platform/FileLock.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Tags off: these files are plain text, and the tag library is not what is tested here.
const QByteArray kAsk = "[main]\r\nConvTag=0\r\n[info]\r\nShow=1\r\n";
// DispConvRestAfterDialog=1 adds a notice at the end of a job, so a test with these settings has
// to queue two answers for each job: the first for the question, the second for the notice.
const QByteArray kAskAndNotify = "[main]\r\nConvTag=0\r\nDispConvRestAfterDialog=1\r\n[info]\r\nShow=1\r\n";
// Turns off the question before a restore. The conversion question keeps its default, and
// restoreWithoutQuestionStartsAtOnce counts on that default being to ask.
const QByteArray kAskBeforeConversionOnly = "[main]\r\nConvTag=0\r\nDispRestBeforeDialog=0\r\n";
// With both questions off, the first box of a job is the notice at its end, which is shown while
// IsJobRunning() is still true. An answer handler therefore gets control in the middle of a job,
// and the tests of commands, closing and SIGTERM do their work there.
const QByteArray kNoQuestionsButNotices =
    "[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\nDispRestBeforeDialog=0\r\nDispConvRestAfterDialog=1\r\n";

// Name before conversion, then name after it. The order is that of the drop and of the numbers in
// the log. It is deliberately usable for order checks: by character code うみ would come first, so a
// sorted list would not pass for the dropped one.
const std::vector<std::pair<std::string, std::string>> kFiles{
    {"さくら.txt", "sakura.txt"}, {"やま.txt", "yama.txt"}, {"うみ.txt", "umi.txt"}};

// Returns full paths in the order of kFiles, so paths[i] always belongs to kFiles[i]; the log
// checks index both with the same i.
std::vector<std::string> MakeFiles(const ProgramFixture& fixture) {
    std::vector<std::string> paths;
    for (const auto& file : kFiles) {
        fixture.WriteFile("files/" + file.first, QByteArray("text"));
        paths.push_back(fixture.PathOf("files/" + file.first));
    }
    return paths;
}

// Holds questions and notices alike, in the order they were shown. The list grows over a whole
// test, so a test that wants to look at a later step alone calls ResetTestHooks() first.
std::vector<std::string> AskedTexts() {
    std::vector<std::string> texts;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

// Takes the first argument of each emission, so the spy must watch a signal whose first argument
// is a text; front() may not be called on an empty argument list.
QStringList Texts(const QSignalSpy& spy) {
    QStringList texts;
    for (const QList<QVariant>& arguments : spy) {
        texts << arguments.front().toString();
    }
    return texts;
}

// The same texts serve conversion and restore, since both count files. They fit a job of exactly
// three files.
const QStringList kProgressOfThree{QStringLiteral("処理中( 1 / 3 )..."), QStringLiteral("処理中( 2 / 3 )..."),
                                   QStringLiteral("処理中( 3 / 3 )..."), QStringLiteral("完了")};

// A worker's progress texts are painted at the window thread's turns, the
// newest one each time: every text shown is one of the expected, in their
// order, and the status bar ends on the last.
bool ShowsProgressInOrder(const QStringList& shown, const QStringList& expected) {
    // Searching from just past the last match lets texts be skipped but not repeated or reversed.
    // { 1/3, 完了 } matches at 0 and 3 and passes; { 2/3, 1/3 } matches at 1, then finds nothing
    // from 2 on and fails. An empty list passes as well, which is why the callers also compare
    // StatusText() with the last text.
    qsizetype next = 0;
    for (const QString& text : shown) {
        const qsizetype at = expected.indexOf(text, next);
        if (at < 0) {
            return false;
        }
        next = at + 1;
    }
    return true;
}

// The count is the total since the spy was made, not since the last wait: a second job on the same
// spy needs 2. Equality is exact, so a job that reports its end twice runs into the ten-second
// limit and gives false. The flag is tested too, because callers go on to use the window as idle.
bool WaitForJob(gui::CMainWindow& window, QSignalSpy& finished, int count = 1) {
    return QTest::qWaitFor([&] { return finished.count() == count && !window.IsJobRunning(); }, 10000);
}

} // namespace

// Every test builds its own fixture, so files, log and settings do not carry over. Answers and
// file names are queued before the action that needs them, and spies are made before the action
// whose signals they count.
class TestJobs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dropOfThreeFilesRenamesAndLogsThemInOrder() {
        auto fixture = StartProgram(kAsk);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        // Queued before the drop, because the question comes up while WaitForJob is serving events
        // and the test has no chance to answer it then.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);

        DropFiles(window, paths);
        QVERIFY(WaitForJob(window, finished));

        // The question, then the items it is about.
        QCOMPARE(AskedTexts(), std::vector<std::string>{"ファイルを変換しますか？\n\nさくら.txt\nやま.txt\nうみ.txt"});
        QVERIFY2(ShowsProgressInOrder(Texts(status), kProgressOfThree), qPrintable(Texts(status).join(u'|')));
        QCOMPARE(window.StatusText(), QStringLiteral("完了"));
        // nIndex is the number of the newest conversion in the log: 1 after this drop, and back to
        // 0 once it has been restored. The keys of that conversion begin with "No1-".
        QCOMPARE(fixture->LogInt("info", "nIndex"), 1);
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 3);
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            // Files are numbered from 0 within the conversion. For i = 1 the prefix is "No1-1-",
            // with the old full path of やま.txt under Path and the bare new name yama.txt under
            // Data.
            const std::string prefix = "No1-" + std::to_string(i) + "-";
            QVERIFY(!fixture->Exists("files/" + kFiles[i].first));
            QVERIFY(fixture->Exists("files/" + kFiles[i].second));
            QCOMPARE(fixture->LogText("data", prefix + "Path"), paths[i]);
            QCOMPARE(fixture->LogText("data", prefix + "Type"), std::string("FILE"));
            QCOMPARE(fixture->LogText("data", prefix + "Data"), kFiles[i].second);
        }
        const QStringList lines = fixture->PageLines();
        QVERIFY(lines.contains(QStringLiteral("[変換]") + QString::fromStdString(paths[0])));
        QVERIFY(lines.contains(QStringLiteral("\t名前：さくら.txt -> sakura.txt")));
        QVERIFY(lines.indexOf(QStringLiteral("\t名前：やま.txt -> yama.txt")) <
                lines.indexOf(QStringLiteral("\t名前：うみ.txt -> umi.txt")));
        QVERIFY(window.IsMainWindowEnabled());
        // Restore becomes available because the log now has an entry to undo.
        QVERIFY(window.Button(command::kButtonRestore)->isEnabled());
        QVERIFY(window.MenuAction(command::kRestore)->isEnabled());
    }

    void dropWhileAnotherProgramRunsAJobIsRefusedWithANotice() {
        auto fixture = StartProgram(kAsk);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        platform::FileLock otherProgram;
        // Holding sorakin.lock in the program's folder makes this object play the other program.
        // It has to be held before the drop, since the job is refused for want of this lock.
        QCOMPARE(otherProgram.TryLock(fixture->PathOf("sorakin.lock")), platform::LockResult::Locked);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Ok);

        DropFiles(window, paths);
        // The drop is handled at a later turn of the event loop, so the box is waited for. Its
        // being the sole box also shows that the refusal comes without the conversion question.
        QTRY_COMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        QCOMPARE(AskedTexts(), std::vector<std::string>{"別のSorakinが同じフォルダで変換または復元を実行中です。\n"
                                                        "終わってからもう一度実行してください。"});
        QVERIFY(fixture->Exists("files/さくら.txt"));
        // A refused job must not create a log either: the log is shared with the program that
        // holds the lock.
        QVERIFY(!fixture->Exists("sorakin.log"));
        QVERIFY(!window.IsJobRunning());
        QVERIFY(window.IsMainWindowEnabled());
    }

    void logIsNotDeletedWhileAnotherProgramRunsAJob() {
        auto fixture = StartProgram(kAsk);
        // A log has to be there beforehand, or its survival below would prove nothing.
        fixture->WriteFile("sorakin.log", QByteArray("[info]\nnIndex=1\n"));
        platform::FileLock otherProgram;
        QCOMPARE(otherProgram.TryLock(fixture->PathOf("sorakin.lock")), platform::LockResult::Locked);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Ok);

        // The command shows its box before it returns, so unlike a drop the result can be compared
        // at once.
        fixture->Main().OnCommand(command::kDeleteLog);
        QCOMPARE(AskedTexts(), std::vector<std::string>{"別のSorakinが同じフォルダで変換または復元を実行中です。\n"
                                                        "終わってからもう一度実行してください。"});
        QVERIFY(fixture->Exists("sorakin.log"));

        // The same command succeeds after the lock is released, which shows that the lock alone
        // was holding it back. The queued Yes lets the deletion go ahead.
        otherProgram.Unlock();
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        fixture->Main().OnCommand(command::kDeleteLog);
        QVERIFY(!fixture->Exists("sorakin.log"));
    }

    void declinedDropLeavesNoTrace() {
        auto fixture = StartProgram(kAsk);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        DropFiles(window, paths);
        QTRY_COMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        // The checks below are for things that did not happen. Serving pending events first gives
        // a job started by mistake the chance to show itself.
        QCoreApplication::processEvents();
        QCOMPARE(status.count(), 0);
        QVERIFY(!fixture->Exists("sorakin.log"));
        QVERIFY(fixture->Exists("files/さくら.txt"));
        QVERIFY(!window.IsJobRunning());
        QVERIFY(window.IsMainWindowEnabled());

        // Nothing was left claimed: the next drop converts.
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        // One file is enough here, and it must still carry its old name, which the declined drop
        // above has left in place.
        DropFiles(window, {paths[0]});
        QVERIFY(WaitForJob(window, finished));
        QVERIFY(fixture->Exists("files/sakura.txt"));
    }

    void commandsAreIgnoredWhileAJobRuns() {
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        fixture->WriteFile("late/とり.txt", QByteArray("text"));
        QSignalSpy ended(&window, &gui::CMainWindow::ended);
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        // A file name is ready for the Open commands sent below. If one of them got through, it
        // would have a real file to convert, and AskedCount() would no longer be 0.
        gui::COpenFileDialog::SetNextFileName(fixture->PathOf("late/とり.txt"));

        // The handler just records what it sees, and the test checks it after the job. QVERIFY
        // leaves its function with a bare return, which does not fit a lambda that has to return
        // an answer.
        struct Seen {
            bool asked = false;
            bool disabled = false;
            bool controlsDisabled = false;
            bool running = false;
            bool infoToggled = false;
            bool infoToggledBack = false;
        } seen;
        // Called for the job's notice and again, nested, for a box raised by the work done inside
        // it. The drop below does raise one, so the early return keeps the handler from starting
        // over without end.
        gui::CMessageBox::SetAnswerHandler([&](const std::string& text, messages::BoxButtons) {
            // A question from a command that wrongly got through is declined, but its text stays
            // in AskedBoxes() and makes the comparison at the end fail.
            if (text != "変換処理が完了しました。") {
                return messages::BoxAnswer::No;
            }
            seen.asked = true;
            seen.disabled = !window.IsMainWindowEnabled();
            seen.controlsDisabled = !window.centralWidget()->isEnabled() && !window.menuBar()->isEnabled();
            seen.running = window.IsJobRunning();
            // Open, Restore, Help and Exit each have three numbers, for button, menu item and
            // accelerator, and all three must be refused. The rest are sent by their menu number.
            // OnCommand is called directly, so the refusal is tested apart from the disabled
            // controls.
            for (command::Command number : {command::kButtonOpen,
                                            command::kOpen,
                                            command::kAccelOpen,
                                            command::kButtonRestore,
                                            command::kRestore,
                                            command::kAccelRestore,
                                            command::kButtonHelp,
                                            command::kHelp,
                                            command::kAccelHelp,
                                            command::kButtonExit,
                                            command::kExit,
                                            command::kAccelExit,
                                            command::kShowLog,
                                            command::kDeleteLog,
                                            command::kHalfWidthKatakana,
                                            command::kConvertTags,
                                            command::kEditBeforeTable,
                                            command::kConfirmConversion,
                                            command::kConfirmRestore,
                                            command::kNoticeAfterJob,
                                            command::kWebPage,
                                            command::kSendMail,
                                            command::kVersion}) {
                window.OnCommand(number);
            }
            DropFiles(window, {fixture->PathOf("late/とり.txt")});
            // Showing and hiding the information window still works during a job. It starts hidden
            // with these settings; the accelerator shows it and the menu command hides it again,
            // and the check mark must follow both times.
            window.OnCommand(command::kAccelInfoWindow);
            seen.infoToggled = fixture->Info().isVisible() && window.IsMenuChecked(command::kInfoWindow);
            window.OnCommand(command::kInfoWindow);
            seen.infoToggledBack = !fixture->Info().isVisible() && !window.IsMenuChecked(command::kInfoWindow);
            return messages::BoxAnswer::Yes;
        });

        DropFiles(window, paths);
        QVERIFY(WaitForJob(window, finished));
        // Gives late effects of the commands and of the drop a turn to appear before their absence
        // is checked.
        QCoreApplication::processEvents();

        QVERIFY(seen.asked);
        QVERIFY(seen.disabled);
        QVERIFY(seen.controlsDisabled);
        QVERIFY(seen.running);
        QVERIFY(seen.infoToggled);
        QVERIFY(seen.infoToggledBack);
        // The drop made during the job is told that the window is busy, and left alone.
        QCOMPARE(AskedTexts(), (std::vector<std::string>{
                                   "変換処理が完了しました。",
                                   "変換または復元の実行中です。\n終わってからもう一度ドロップしてください。"}));
        QCOMPARE(gui::COpenFileDialog::AskedCount(), 0);
        QVERIFY(OpenedUrls().urls.isEmpty());
        QCOMPARE(ended.count(), 0);
        QVERIFY(fixture->Exists("late/とり.txt"));
        // The commands sent include kHalfWidthKatakana, kConvertTags and kNoticeAfterJob. Had they
        // been obeyed, these three marks would differ from what the settings gave at the start.
        QVERIFY(window.IsMenuChecked(command::kRomaji));
        QVERIFY(!window.IsMenuChecked(command::kConvertTags));
        QVERIFY(window.IsMenuChecked(command::kNoticeAfterJob));
        // Still 1: no second conversion was added, the first was not restored, and the log was not
        // deleted.
        QCOMPARE(fixture->LogInt("info", "nIndex"), 1);
        QVERIFY(window.IsMainWindowEnabled());
        QVERIFY(window.centralWidget()->isEnabled());
        QVERIFY(window.menuBar()->isEnabled());
    }

    void restoreAsksWithTheSummaryAndUndoesNewestFirst() {
        auto fixture = StartProgram(kAskAndNotify);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        // Yes starts the conversion; the second answer is taken by the notice at its end.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        DropFiles(window, paths);
        QVERIFY(WaitForJob(window, finished));
        // Drops the two boxes of the conversion from the record, so that the size of 1 below
        // counts the restore question alone.
        gui::CMessageBox::ResetTestHooks();

        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.OnCommand(command::kButtonRestore);
        QVERIFY(!window.IsJobRunning());
        // Declining must leave the entry in the log, or the restore further down would have
        // nothing to undo.
        QCOMPARE(fixture->LogInt("info", "nIndex"), 1);
        const std::vector<std::string> asked = AskedTexts();
        QCOMPARE(asked.size(), 1u);
        const std::string& question = asked.front();
        // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
        // The date that follows changes from run to run and is not compared.
        QVERIFY(question.rfind("直前の変換を元に戻しますか？\n\n変換日時：", 0) == 0);
        // The summary shows the first path and then a count. That count covers the whole
        // conversion: 3 for these three files, the one shown included.
        QVERIFY(question.find("\n\nパス：" + paths[0] + "\n\n   ...以降3箇所の変更") != std::string::npos);

        // Made after the conversion so that it holds the restore's texts alone. With both runs in
        // one list, 完了 would be followed by a first step and ShowsProgressInOrder would refuse it.
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.OnCommand(command::kAccelRestore);
        // The spy already counted the conversion, so the end of the restore is the second
        // emission.
        QVERIFY(WaitForJob(window, finished, 2));
        QVERIFY2(ShowsProgressInOrder(Texts(status), kProgressOfThree), qPrintable(Texts(status).join(u'|')));
        QCOMPARE(window.StatusText(), QStringLiteral("完了"));
        for (const auto& file : kFiles) {
            QVERIFY(fixture->Exists("files/" + file.first));
            QVERIFY(!fixture->Exists("files/" + file.second));
        }
        QCOMPARE(AskedTexts().back(), std::string("復元処理が完了しました。"));
        // The one conversion has been used up, so the index falls from 1 to 0 and both ways to
        // Restore are disabled again.
        QCOMPARE(fixture->LogInt("info", "nIndex"), 0);
        QVERIFY(!window.Button(command::kButtonRestore)->isEnabled());
        QVERIFY(!window.MenuAction(command::kRestore)->isEnabled());
        const QStringList lines = fixture->PageLines();
        // The file converted last is restored first, so the line for paths[2] stands above that
        // for paths[0].
        QVERIFY(lines.indexOf(QStringLiteral("[復元]") + QString::fromStdString(paths[2])) <
                lines.indexOf(QStringLiteral("[復元]") + QString::fromStdString(paths[0])));
    }

    void restoreWithoutQuestionStartsAtOnce() {
        auto fixture = StartProgram(kAskBeforeConversionOnly);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        DropFiles(window, {paths[1]});
        QVERIFY(WaitForJob(window, finished));
        QVERIFY(fixture->Exists("files/yama.txt"));
        // Clears the conversion question from the record; the empty list below then speaks for the
        // restore alone.
        gui::CMessageBox::ResetTestHooks();

        window.OnCommand(command::kRestore);
        QVERIFY(WaitForJob(window, finished, 2));
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QVERIFY(fixture->Exists("files/やま.txt"));
    }

    void openConvertsTheChosenFileHere() {
        auto fixture = StartProgram(kAsk);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);

        // No file name stands for a cancelled dialog: the command ends there, with neither a
        // question nor a log.
        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        window.OnCommand(command::kButtonOpen);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QVERIFY(!fixture->Exists("sorakin.log"));

        // A file is chosen this time but the question is declined, so the file keeps its name and
        // can be chosen again below.
        gui::COpenFileDialog::SetNextFileName(paths[2]);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.OnCommand(command::kOpen);
        QVERIFY(fixture->Exists("files/うみ.txt"));

        gui::COpenFileDialog::SetNextFileName(paths[2]);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        window.OnCommand(command::kAccelOpen);
        // Done when the command returns: the job ran on this thread.
        QVERIFY(fixture->Exists("files/umi.txt"));
        // The cancelled dialog added no box. The two others ask the same text, with the file's
        // name and not its path.
        QCOMPARE(AskedTexts(), (std::vector<std::string>{"選択したファイルを変換しますか？\n\nうみ.txt",
                                                         "選択したファイルを変換しますか？\n\nうみ.txt"}));
        // One text for three commands: the cancelled and the declined one set none, and the
        // conversion on this thread shows its end without the step texts of a dropped job.
        QCOMPARE(Texts(status), QStringList{QStringLiteral("完了")});
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 1);
        QVERIFY(window.Button(command::kButtonRestore)->isEnabled());
    }

    void closeDuringAJobWaitsForItsEnd() {
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy ended(&window, &gui::CMainWindow::ended);
        bool refused = false;
        gui::CMessageBox::SetAnswerHandler([&](const std::string&, messages::BoxButtons) {
            // close() returns false when the window does not accept the close event. It is called
            // first, so the count is read after the attempt and shows that the program has not
            // ended during the job.
            refused = !window.close() && ended.count() == 0;
            return messages::BoxAnswer::Yes;
        });
        DropFiles(window, paths);
        // Nobody closes the window a second time: the refused request is remembered and carried
        // out when the job is over.
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(refused);
        QVERIFY(!window.IsJobRunning());
        // All three files are in the log, so the request to close did not cut the job short.
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 3);
        QCOMPARE(fixture->SettingsInt("main", "DispConvRestAfterDialog"), 1);
    }

    void terminationSignalDuringAJobEndsAfterIt() {
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        // Has to exist before the signal is raised, as the default action of SIGTERM would end the
        // whole test process.
        gui::CTerminationWatcher watcher(&window);
        const std::vector<std::string> paths = MakeFiles(*fixture);
        QSignalSpy ended(&window, &gui::CMainWindow::ended);
        bool stillRunning = false;
        gui::CMessageBox::SetAnswerHandler([&](const std::string&, messages::BoxButtons) {
            std::raise(SIGTERM);
            // The window thread keeps serving events: the request arrives now.
            QTest::qWait(600);
            // The request has had its time to arrive, yet the program has not ended and the job is
            // still waiting for this answer. The end may come after the handler returns, which the
            // wait below checks.
            stillRunning = ended.count() == 0 && window.IsJobRunning();
            return messages::BoxAnswer::Yes;
        });
        DropFiles(window, paths);
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(stillRunning);
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 3);
        QVERIFY(fixture->Exists("sorakin.ini"));
    }
};

SORAKIN_GUI_TEST(TestJobs);

#include "TestJobs.moc"
