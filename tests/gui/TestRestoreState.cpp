// SPDX-License-Identifier: GPL-2.0-or-later
// What the window offers tells the truth about files other programs change:
// Restore follows the log when the window is activated and when a restore is
// asked for; the open dialog starts where the last file was opened from.
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/COpenFileDialog.h"
#include "gui/CWindowCommands.h"
#include "ini/Profile.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// What a restore by another program leaves of that log.
const QByteArray kLogRestoredElsewhere = "[info]\r\nnIndex=0\r\n[data]\r\n";

bool RestoreOffered(gui::CMainWindow& window) {
    const bool button = window.Button(command::kButtonRestore)->isEnabled();
    const bool menu = window.MenuAction(command::kRestore)->isEnabled();
    return button && menu;
}

// This is not the negation of RestoreOffered(): with the button enabled and the menu entry grey,
// both functions return false. Tests that check both therefore also notice when the two controls
// disagree.
bool RestoreGrey(gui::CMainWindow& window) {
    return !window.Button(command::kButtonRestore)->isEnabled() && !window.MenuAction(command::kRestore)->isEnabled();
}

// The log as another program (sorakin-cli, a second window) leaves it:
// empty bytes stand for a deleted log.
void ChangeLogElsewhere(ProgramFixture& fixture, const QByteArray& log) {
    const std::string path = fixture.PathOf("sorakin.log");
    if (log.isEmpty()) {
        QFile::remove(QFile::decodeName(QByteArray::fromStdString(path)));
    } else {
        fixture.WriteFile("sorakin.log", log);
    }
}

// Local() and Encoded() convert between the program's byte string paths and QString with the file
// system's encoding, so names such as アルバム compare equal after a round trip.
QString Local(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string Encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

class TestRestoreState : public QObject {
    Q_OBJECT

private:
    QByteArray m_home;
    std::unique_ptr<QTemporaryDir> m_homeDir;

private Q_SLOTS:
    // The home folder is a new one of the test's own.
    void init() {
        m_homeDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_homeDir->isValid());
        m_home = qgetenv("HOME");
        // QDir::homePath() reads HOME on Unix, so this has to be set before a fixture starts the
        // program.
        qputenv("HOME", QFile::encodeName(m_homeDir->path()));
    }

    void cleanup() {
        // HOME is put back before the folder is deleted, so it does not name a folder that is
        // gone.
        qputenv("HOME", m_home);
        m_homeDir.reset();
        // The record of asked boxes grows from call to call and belongs to no window, so it is
        // cleared between tests.
        gui::CMessageBox::ResetTestHooks();
    }

    // Every row turns the state around: the offer at the start is the opposite of the offered
    // column. Empty bytes mean no log at the start, or a deleted one later.
    void activationReadsTheLogAgain_data() {
        QTest::addColumn<QByteArray>("logAtStart");
        QTest::addColumn<QByteArray>("logElsewhere");
        QTest::addColumn<bool>("offered");
        QTest::newRow("restored by another program") << kLogWithEntry << kLogRestoredElsewhere << false;
        QTest::newRow("deleted by another program") << kLogWithEntry << QByteArray() << false;
        QTest::newRow("converted by another program") << QByteArray() << kLogWithEntry << true;
    }

    void activationReadsTheLogAgain() {
        QFETCH(QByteArray, logAtStart);
        QFETCH(QByteArray, logElsewhere);
        QFETCH(bool, offered);
        ProgramFixture fixture(kShowInfo);
        if (!logAtStart.isEmpty()) {
            fixture.WriteFile("sorakin.log", logAtStart);
        }
        fixture.Start();
        gui::CMainWindow& window = fixture.Main();
        QVERIFY(Activate(window));
        QCOMPARE(RestoreOffered(window), !offered);

        // The user goes to another window while the other program works.
        QVERIFY(Activate(fixture.Info()));
        ChangeLogElsewhere(fixture, logElsewhere);
        QCoreApplication::processEvents();
        // The changed log alone must not alter the offer yet. This shows that the change seen
        // below comes from the activation.
        QCOMPARE(RestoreOffered(window), !offered);

        QVERIFY(Activate(window));
        QTRY_COMPARE(RestoreOffered(window), offered);
        QCOMPARE(RestoreGrey(window), !offered);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QVERIFY(!window.IsJobRunning());
    }

    // The rows reach the same restore by button, menu and key, with a log that is either emptied
    // or gone.
    void restoreWithNothingToRestoreSaysSo_data() {
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<QByteArray>("logElsewhere");
        QTest::newRow("button, restored elsewhere") << command::kButtonRestore << kLogRestoredElsewhere;
        QTest::newRow("menu, deleted elsewhere") << command::kRestore << QByteArray();
        QTest::newRow("key, restored elsewhere") << command::kAccelRestore << kLogRestoredElsewhere;
    }

    void restoreWithNothingToRestoreSaysSo() {
        QFETCH(command::Command, command);
        QFETCH(QByteArray, logElsewhere);
        ProgramFixture fixture;
        fixture.WriteFile("sorakin.log", kLogWithEntry);
        fixture.Start();
        gui::CMainWindow& window = fixture.Main();
        QVERIFY(Activate(window));
        QVERIFY(RestoreOffered(window));
        // The spies are created after the start, so they count only what the restore command
        // itself sends.
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);

        // Changed while this window stays active: only the restore itself finds out.
        ChangeLogElsewhere(fixture, logElsewhere);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Ok);
        window.OnCommand(command);

        const std::vector<gui::BoxRecord> boxes = gui::CMessageBox::AskedBoxes();
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes.front().text, std::string(gui::CWindowCommands::kNothingToRestore));
        QCOMPARE(boxes.front().buttons, messages::BoxButtons::Ok);
        QVERIFY(RestoreGrey(window));
        QVERIFY(!window.IsJobRunning());
        // Signals still queued get their chance to arrive before the counts are compared with
        // zero.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(status.count(), 0);
        // Saying that there is nothing to restore must neither delete the emptied log nor create a
        // new one in place of the deleted one.
        QCOMPARE(fixture.Exists("sorakin.log"), !logElsewhere.isEmpty());

        // Another program converted again: Restore is offered and asks its question.
        fixture.WriteFile("sorakin.log", kLogWithEntry);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.OnCommand(command::kAccelRestore);
        // The list still holds the first box, so the question is the second entry and is read with
        // back().
        QCOMPARE(gui::CMessageBox::AskedBoxes().size(), 2u);
        // rfind with position 0 can match only at the very beginning, so this tests how the text
        // starts; whatever follows is left open.
        QVERIFY(gui::CMessageBox::AskedBoxes().back().text.rfind("直前の変換を元に戻しますか？", 0) == 0);
        QVERIFY(RestoreOffered(window));
        // Answering No leaves the entry in the log: nIndex stays 1, where a restored log has 0.
        QCOMPARE(fixture.LogInt("info", "nIndex"), 1);
    }

    void openDialogStartsAtHomeThenWhereTheLastFileWas() {
        const QString home = QDir::homePath();
        QCOMPARE(home, m_homeDir->path());
        QDir folders(home);
        QVERIFY(folders.mkpath(QStringLiteral("music/アルバム")));
        const QString album = folders.filePath(QStringLiteral("music/アルバム"));
        QFile song(album + QStringLiteral("/うた.txt"));
        QVERIFY(song.open(QIODevice::WriteOnly));
        song.close();
        // Declared outside the block because the first fixture is destroyed at its end; only these
        // bytes carry over to the second start.
        QByteArray settings;
        {
            auto fixture = StartProgram();
            gui::CMainWindow& window = fixture->Main();
            // The first dialog, cancelled: home, and nothing to keep.
            gui::COpenFileDialog::SetNextFileName(std::nullopt);
            window.OnCommand(command::kOpen);
            // A file chosen, its conversion declined: the folder is still where the user went.
            gui::COpenFileDialog::SetNextFileName(Encoded(song.fileName()));
            gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
            window.OnCommand(command::kOpen);
            gui::COpenFileDialog::SetNextFileName(std::nullopt);
            window.OnCommand(command::kOpen);
            // Three dialogs, three folders: the first starts at home, the second still at home
            // because the first was cancelled, the third in the album folder where the song was
            // chosen.
            QCOMPARE(gui::COpenFileDialog::AskedFolders(), (std::vector<QString>{home, home, album}));
            QVERIFY(song.exists());

            QVERIFY(fixture->Exit());
            // Read after Exit(). The default "(none)" tells a missing key from a stored folder.
            QCOMPARE(ini::GetProfileString(fixture->PathOf("sorakin.ini"), "main", "OpenFolder", "(none)"),
                     Encoded(album));
            QFile ini(Local(fixture->PathOf("sorakin.ini")));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            settings = ini.readAll();
        }

        // The next start, with the settings the first one wrote.
        ProgramFixture restarted(settings);
        restarted.Start();
        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        restarted.Main().OnCommand(command::kButtonOpen);
        // Only one folder is listed, so the three from the first start are no longer in the
        // record.
        QCOMPARE(gui::COpenFileDialog::AskedFolders(), std::vector<QString>{album});
        // A folder that is gone since: home again.
        QVERIFY(QDir(album).removeRecursively());
        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        restarted.Main().OnCommand(command::kAccelOpen);
        // The stored folder is checked when the dialog is asked for, not only at the start: it
        // existed for the first dialog and is gone for the second, within the same run.
        QCOMPARE(gui::COpenFileDialog::AskedFolders(), (std::vector<QString>{album, home}));
    }

    void exitWithoutOpeningAFileKeepsNoFolder() {
        auto fixture = StartProgram();
        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        fixture->Main().OnCommand(command::kOpen);
        QVERIFY(fixture->Exit());
        // Getting the default back shows that a cancelled dialog leaves no OpenFolder key behind.
        QCOMPARE(ini::GetProfileString(fixture->PathOf("sorakin.ini"), "main", "OpenFolder", "(none)"),
                 std::string("(none)"));
    }

    void openDialogShowsEveryColumnInFull() {
        // Files with a size, a type and a date to show, in the home folder.
        QDir home(QDir::homePath());
        for (const char* name : {"a.txt", "さくらの歌.mp3", "long name of a file here.ogg", "notes"}) {
            QFile file(home.filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(135, 'x'));
        }
        auto fixture = StartProgram();

        // Results are collected here and checked after the dialog has closed. A failing QVERIFY
        // inside the timer's lambda would only leave the lambda, with the dialog still open and
        // OnCommand() still waiting. The starting values count as failures, such as -1 for the
        // scroll range, so a step that was skipped cannot pass.
        struct Seen {
            bool found = false;
            QString folder;
            bool loaded = false;
            bool detailShown = false;
            int rows = 0;
            QStringList cut;
            int horizontalScroll = -1;
        } seen;
        QTimer poll;
        poll.setInterval(20);
        // OnCommand() does not return while the dialog is open, but the dialog's own event loop
        // keeps this timer running, which makes it the place to inspect the dialog.
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || seen.found) {
                return;
            }
            // Set before the waits below, which process events themselves and could otherwise let
            // this handler enter a second time.
            seen.found = true;
            poll.stop();
            seen.folder = dialog->directory().absolutePath();
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
            // The folder is read in the background; the sizes and types come with it.
            seen.loaded =
                QTest::qWaitFor([&] { return model != nullptr && model->rowCount(view->rootIndex()) == 4; }, 5000);
            QTest::qWait(200);
            if (model != nullptr) {
                seen.rows = model->rowCount(view->rootIndex());
            }
            if (seen.loaded) {
                seen.detailShown = view->isVisible();
                QHeaderView* header = view->header();
                for (int column = 0; column < 4; ++column) {
                    // The width the longest text and the title need.
                    const QAbstractItemView* items = view;
                    // The call goes through the base class because QTreeView declares
                    // sizeHintForColumn protected. For example, texts needing 180 and a title
                    // needing 60 give 180; a column 150 wide is then noted as "150 < 180".
                    const int needed = std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
                    if (view->columnWidth(column) < needed) {
                        seen.cut << QStringLiteral("%1: %2 < %3")
                                        .arg(model->headerData(column, Qt::Horizontal).toString())
                                        .arg(view->columnWidth(column))
                                        .arg(needed);
                    }
                }
                // A maximum of 0 means there is nothing to scroll to sideways, so the columns also
                // fit into the view together.
                seen.horizontalScroll = view->horizontalScrollBar()->maximum();
            }
            // Reached whether or not the folder was loaded, because only closing the dialog lets
            // OnCommand() return.
            dialog->reject();
        });
        poll.start();
        fixture->Main().OnCommand(command::kOpen);

        QVERIFY(seen.found);
        QCOMPARE(seen.folder, home.absolutePath());
        // Compared before the loaded flag, so a failure reports how many rows were there.
        QCOMPARE(seen.rows, 4);
        QVERIFY(seen.loaded);
        QVERIFY(seen.detailShown);
        QVERIFY2(seen.cut.isEmpty(), qPrintable(seen.cut.join(QStringLiteral(", "))));
        QCOMPARE(seen.horizontalScroll, 0);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
    }
};

SORAKIN_GUI_TEST(TestRestoreState);

#include "TestRestoreState.moc"
