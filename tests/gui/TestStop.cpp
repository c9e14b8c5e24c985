// SPDX-License-Identifier: GPL-2.0-or-later
// Stopping a running job: the Stop button and Esc end it after the item in
// hand, the log keeps what was done and one restore undoes exactly that;
// closing the window during a job asks whether to stop it; a drop during a
// job is told that the window is busy.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CDropReceiver.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// No questions before a job, a notice after it; tags off (plain text files).
const QByteArray kNoQuestionsButNotices =
    "[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\nDispRestBeforeDialog=0\r\nDispConvRestAfterDialog=1\r\n";

// A name whose romaji passes 255 bytes: renaming it asks Abort / Retry / Ignore,
// which holds the job at its second item while the test acts.
std::string TooLongOnceConverted() {
    // The name must first be valid as it stands: "東京" takes 6 bytes in UTF-8, so 42 repeats make
    // 252, within the usual limit of 255. The romaji passes that limit as soon as one repeat gives
    // 7 letters, 294 in all.
    std::string name;
    for (int i = 0; i < 42; ++i) {
        name += "東京";
    }
    return name;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test;
// whatever the box says after the sentence is ignored.
bool IsWriteFailure(const std::string& text) {
    return text.rfind("書き込みに失敗しました。", 0) == 0;
}

// The count is the total since the spy was made, not the number of jobs to wait for: a second job
// on the same spy needs 2. The signal alone is not enough, since the next step may need a window
// that no longer counts as running. After 10 seconds the result is false.
bool WaitForJob(gui::CMainWindow& window, QSignalSpy& finished, int count) {
    return QTest::qWaitFor([&] { return finished.count() == count && !window.IsJobRunning(); }, 10000);
}

std::vector<std::string> AskedTexts() {
    std::vector<std::string> texts;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

// Compares whole texts, so a box with anything added to the expected sentence does not count.
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

const std::string kBusy = std::string(gui::CDropReceiver::kBusyLine) + "\n" + gui::CDropReceiver::kBusyAdvice;

} // namespace

// The tests act from inside the answer handler, which is called while the job waits for its box to
// be answered. That fixes the moment of a stop at a known item, with no timing involved. The same
// handler also gets the notices after a job, so it tells the boxes apart by their text.
class TestStop : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest runs this before each test function and each data row. The hooks are static and the
    // handlers capture locals of their test by reference, so a handler must not be left for the
    // next test.
    void init() { gui::CMessageBox::ResetTestHooks(); }

    // Of the four files the first is renamed, the second fails and is ignored while the stop is
    // pending, and the last two are not touched. The page therefore reports 2 done and 2 left,
    // although only one name has changed.
    void stopButtonEndsTheConversionAfterTheItemInHand() {
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> names{"さくら.txt", TooLongOnceConverted(), "やま.txt", "うみ.txt"};
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            fixture->WriteFile("files/" + name, "text");
            paths.push_back(fixture->PathOf("files/" + name));
        }
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        QVERIFY(!window.StopButton()->isVisible());

        struct Seen {
            bool shownAndLive = false;
            bool greyAfterClick = false;
        } seen;
        gui::CMessageBox::SetAnswerHandler([&](const std::string& text, messages::BoxButtons) {
            if (!IsWriteFailure(text)) {
                return messages::BoxAnswer::Ok;
            }
            QPushButton* stop = window.StopButton();
            // Read before the click, as the click turns the button grey.
            seen.shownAndLive = stop->isVisible() && stop->isEnabled();
            // The click only asks for the stop; the job is still waiting for this box, and the
            // Ignore below lets it pass over the failed item and end.
            QTest::mouseClick(stop, Qt::LeftButton);
            seen.greyAfterClick = !stop->isEnabled();
            // A drop now is told that the window is busy, and left alone.
            DropFiles(window, {paths[3]});
            return messages::BoxAnswer::Ignore;
        });
        DropFiles(window, paths);
        QVERIFY(WaitForJob(window, finished, 1));
        // Lets events still queued when the job finished run before the windows are examined.
        QCoreApplication::processEvents();

        QVERIFY(seen.shownAndLive);
        QVERIFY(seen.greyAfterClick);
        QVERIFY(!window.StopButton()->isVisible());
        QVERIFY(fixture->Exists("files/sakura.txt"));
        QVERIFY(fixture->Exists("files/" + names[1]));
        QVERIFY(fixture->Exists("files/やま.txt"));
        QVERIFY(fixture->Exists("files/うみ.txt"));
        // Only the rename that succeeded is logged; the ignored item counts as done on the page
        // but leaves nothing to undo.
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 1);
        const std::vector<std::string> asked = AskedTexts();
        QVERIFY(Contains(asked, "変換処理を中止しました。"));
        QVERIFY(!Contains(asked, "変換処理が完了しました。"));
        QVERIFY(Contains(asked, kBusy));
        QVERIFY2(fixture->PageLines().contains(QStringLiteral("[中止]変換を中止しました : 完了 2 件、残り 2 件")),
                 qPrintable(fixture->PageLines().join(u'|')));

        // One restore undoes what was done, and nothing else.
        window.OnCommand(command::kRestore);
        // The spy still holds the signal of the conversion, so the restore brings the total to 2.
        QVERIFY(WaitForJob(window, finished, 2));
        QVERIFY(fixture->Exists("files/さくら.txt"));
        QVERIFY(!fixture->Exists("files/sakura.txt"));
        QVERIFY(fixture->Exists("files/やま.txt"));
        QCOMPARE(fixture->LogInt("info", "nIndex"), 0);
    }

    // The restore works from the newest entry back: うみ is undone, やま fails because its old name is
    // taken, and Esc at that question leaves さくら for the next restore.
    void escapeStopsARestoreAndTheNextRestoreTakesUpTheRest() {
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        // Esc is sent to the main window later on, so it has to be the active window first.
        QVERIFY(Activate(window));
        const std::vector<std::pair<std::string, std::string>> files{
            {"さくら.txt", "sakura.txt"}, {"やま.txt", "yama.txt"}, {"うみ.txt", "umi.txt"}};
        std::vector<std::string> paths;
        for (const auto& file : files) {
            fixture->WriteFile("files/" + file.first, "text");
            paths.push_back(fixture->PathOf("files/" + file.first));
        }
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        gui::CMessageBox::SetAnswerHandler(
            [](const std::string&, messages::BoxButtons) { return messages::BoxAnswer::Ok; });
        DropFiles(window, paths);
        QVERIFY(WaitForJob(window, finished, 1));
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 3);
        // The middle file's old name is taken again: undoing it fails and asks.
        fixture->WriteFile("files/やま.txt", "another");
        gui::CMessageBox::ResetTestHooks();

        bool stopped = false;
        gui::CMessageBox::SetAnswerHandler([&](const std::string& text, messages::BoxButtons) {
            if (!IsWriteFailure(text)) {
                return messages::BoxAnswer::Ok;
            }
            QTest::keyClick(&window, Qt::Key_Escape);
            // The grey button shows that Esc had the same effect as a click on Stop.
            stopped = !window.StopButton()->isEnabled();
            return messages::BoxAnswer::Ignore;
        });
        window.OnCommand(command::kRestore);
        QVERIFY(WaitForJob(window, finished, 2));
        QVERIFY(stopped);
        // Newest first: うみ was undone, やま failed and was passed over, さくら waits.
        QVERIFY(fixture->Exists("files/うみ.txt"));
        // The failed undo leaves the converted name in place and must not overwrite the new file
        // that holds the old one.
        QVERIFY(fixture->Exists("files/yama.txt"));
        QVERIFY(fixture->Exists("files/sakura.txt"));
        QCOMPARE(fixture->LogInt("info", "nIndex"), 1);
        // Of three entries, both that were dealt with are gone, the failed one included: 3 - 2 =
        // 1. The record itself stays, so nIndex is still 1 and the restore button is live.
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 1);
        QVERIFY(Contains(AskedTexts(), "復元処理を中止しました。"));
        QVERIFY2(fixture->PageLines().contains(QStringLiteral("[中止]復元を中止しました : 完了 2 件、残り 1 件")),
                 qPrintable(fixture->PageLines().join(u'|')));
        QVERIFY(window.Button(command::kButtonRestore)->isEnabled());

        gui::CMessageBox::ResetTestHooks();
        gui::CMessageBox::SetAnswerHandler(
            [](const std::string&, messages::BoxButtons) { return messages::BoxAnswer::Ok; });
        window.OnCommand(command::kRestore);
        QVERIFY(WaitForJob(window, finished, 3));
        QVERIFY(fixture->Exists("files/さくら.txt"));
        QVERIFY(!fixture->Exists("files/sakura.txt"));
        QCOMPARE(fixture->LogInt("info", "nIndex"), 0);
    }

    void closingDuringAJobAsksWhetherToStopIt_data() {
        QTest::addColumn<bool>("stop");
        QTest::newRow("stop and close") << true;
        QTest::newRow("close after the job") << false;
    }

    // Whichever answer is given, the close is refused at first and the window ends by itself once
    // the job is over. The answer only decides whether やま.txt, the item after the question, is
    // still converted.
    void closingDuringAJobAsksWhetherToStopIt() {
        QFETCH(bool, stop);
        auto fixture = StartProgram(kNoQuestionsButNotices);
        gui::CMainWindow& window = fixture->Main();
        const std::vector<std::string> names{"さくら.txt", TooLongOnceConverted(), "やま.txt"};
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            fixture->WriteFile("files/" + name, "text");
            paths.push_back(fixture->PathOf("files/" + name));
        }
        QSignalSpy ended(&window, &gui::CMainWindow::ended);
        bool refused = false;
        gui::CMessageBox::SetAnswerHandler([&](const std::string& text, messages::BoxButtons) {
            // Reached by a nested call: the close() below asks this question while the handler is
            // still busy with the write failure.
            if (text == gui::CMainWindow::kStopQuestion) {
                return stop ? messages::BoxAnswer::Yes : messages::BoxAnswer::No;
            }
            if (IsWriteFailure(text)) {
                // The operands are in order: close() has to run first, so that the count shows
                // whether it ended the program at once.
                refused = !window.close() && ended.count() == 0;
                return messages::BoxAnswer::Ignore;
            }
            return messages::BoxAnswer::Ok;
        });
        DropFiles(window, paths);
        // Keeps the event loop running until the window has ended; nothing here closes it a second
        // time.
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(refused);
        QVERIFY(Contains(AskedTexts(), gui::CMainWindow::kStopQuestion));
        QVERIFY(!window.IsJobRunning());
        QVERIFY(fixture->Exists("files/sakura.txt"));
        QCOMPARE(fixture->Exists("files/yama.txt"), !stop);
        QCOMPARE(fixture->Exists("files/やま.txt"), stop);
        // The long name fails in both rows and is not logged, which leaves さくら alone after a stop,
        // or さくら and やま without one.
        QCOMPARE(fixture->LogInt("data", "No1-Count"), stop ? 1 : 2);
        QVERIFY(fixture->Exists("sorakin.ini"));
    }
};

SORAKIN_GUI_TEST(TestStop);

#include "TestStop.moc"
