// SPDX-License-Identifier: GPL-2.0-or-later
// Real boxes and the real open dialog, answered the way a user would: the box
// is found on screen and its button clicked.
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Provokes a modal box or file dialog in a started program, answers it through its own widgets,
// then checks what was shown and what changed on disk or in the log. Each test arms
// WhenModalAppears before the triggering action, since the modal may open inside that very call.
// The callback copies what it sees into locals captured by reference, and the assertions read them
// once the modal is gone. Where a job runs, the test waits on jobFinished or on the captured text,
// so events are handled meanwhile.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    // Starts at a value no test expects, so a box that was not captured fails the comparison
    // instead of matching by chance.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::Information;
    bool onTop = false;
    QWidget* parent = nullptr;
};

// Copies the box's visible state into seen, then presses the wanted button. A modal of another
// kind is left unanswered and seen keeps its starting values. The wanted button must be one the
// box has, because button() returns null for a missing one.
void ClickButton(QWidget* modal, QMessageBox::StandardButton which, SeenBox& seen) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) {
        return;
    }
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = box->standardButtons();
    // QMessageBox hands back its default button as a pointer; standardButton() turns that into the
    // enum value, or NoButton if no default was set.
    seen.defaultButton = box->standardButton(box->defaultButton());
    seen.icon = box->icon();
    seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen.parent = box->parentWidget();
    // Clicking comes last because it ends the box: everything the test wants to know has been
    // copied out by then.
    box->button(which)->click();
}

} // namespace

// Every test starts a fixture of its own, so settings, log and files from one test do not reach
// the next.
class TestMessageBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionBoxIsARealOkBoxOwnedByTheMainWindow() {
        auto fixture = StartProgram();
        SeenBox seen;
        // Armed first because the assertions directly after OnCommand rely on the box having been
        // opened and answered within that call.
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::Ok, seen); });
        fixture->Main().OnCommand(command::kVersion);
        QCOMPARE(seen.title, QStringLiteral("Sorakin"));
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QVERIFY(seen.onTop);
        // The cast gives both sides the type QWidget*, which QCOMPARE needs to pick its template.
        QCOMPARE(seen.parent, static_cast<QWidget*>(&fixture->Main()));
        // Only the beginning and the end of the text are pinned, so what stands between them may
        // change without breaking the test.
        QVERIFY(seen.text.startsWith(QStringLiteral("\nSorakin  Ver.1.00\n\n")));
        QVERIFY(seen.text.endsWith(QStringLiteral("ライセンス ： GPL-2.0-or-later\n\n")));
    }

    // Checks both sides of the deletion: the file is gone and the restore button, enabled by the
    // log at the start, is disabled again.
    void realYesDeletesTheLog() {
        ProgramFixture fixture;
        // The log has to exist before Start(), which is why the fixture is built by hand here
        // instead of with StartProgram. One job with zero records is enough to enable the restore
        // button.
        fixture.WriteFile("sorakin.log", "[info]\r\nnIndex=1\r\n[data]\r\nNo1-Count=0\r\n");
        fixture.Start();
        QVERIFY(fixture.Main().Button(command::kButtonRestore)->isEnabled());
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::Yes, seen); });
        fixture.Main().OnCommand(command::kDeleteLog);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        // It cannot be undone: Enter alone does not delete.
        QCOMPARE(seen.defaultButton, QMessageBox::No);
        QVERIFY(!fixture.Exists("sorakin.log"));
        QVERIFY(!fixture.Main().Button(command::kButtonRestore)->isEnabled());
    }

    // Answers the notice that ends a job. The drop starts the job, and the test then waits for the
    // finished signal, which leaves the window thread free to show the box and run the click.
    void boxFromAWorkerIsAnsweredOnTheWindowThread() {
        // The question before the job is off and the notice after it is on, so the first modal to
        // appear is the one under test.
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\nDispConvRestAfterDialog=1\r\n");
        fixture->WriteFile("files/そら.txt", QByteArray("text"));
        // The spy must be listening before the drop, or a quick job could finish uncounted.
        QSignalSpy finished(&fixture->Main(), &gui::CMainWindow::jobFinished);
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::Ok, seen); });
        DropFiles(fixture->Main(), {fixture->PathOf("files/そら.txt")});
        // QTRY_COMPARE processes events while it waits; a plain comparison here would give the box
        // no chance to be answered.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(seen.text, QStringLiteral("変換処理が完了しました。"));
        // A notice has nothing to decide: OK alone.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(fixture->Exists("files/sora.txt"));
    }

    // A failed rename: the box gives the system's reason, and Enter presses
    // Ignore where trying the same name again cannot help, Retry otherwise.
    void failureBoxDefaultFollowsWhetherARetryCanHelp_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("defaultButton");
        // The expected reason is built with strerror from the same error number, so the row holds
        // in whatever language the system reports its errors.
        QTest::newRow("missing item: it may come back")
            << QStringLiteral("files/ない.txt") << false
            << QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOENT)))
            << static_cast<int>(QMessageBox::Retry);
        // The name is a "u" and 40 colons, 41 bytes, so it can be created as it stands. The limit
        // of 255 bytes is passed only by the converted name, and trying that again would give the
        // same length.
        QTest::newRow("name too long once converted")
            << QStringLiteral("files/u") + QString(40, QLatin1Char(':')) << true
            << QStringLiteral("変換後の名前が長すぎます（255バイトまで）。") << static_cast<int>(QMessageBox::Ignore);
    }

    void failureBoxDefaultFollowsWhetherARetryCanHelp() {
        QFETCH(QString, relative);
        QFETCH(bool, exists);
        QFETCH(QString, reason);
        QFETCH(int, defaultButton);
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\n");
        // For the missing item nothing is written, yet its path is dropped all the same: the
        // rename then fails because the source is not there.
        if (exists) {
            fixture->WriteFile(relative.toStdString(), QByteArray("text"));
        }
        QSignalSpy finished(&fixture->Main(), &gui::CMainWindow::jobFinished);
        SeenBox seen;
        // ClickButton does not fit here: the point is which button Enter presses, so the callback
        // records the default and sends the key instead of clicking a chosen button.
        WhenModalAppears([&seen](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return;
            }
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            seen.defaultButton = box->standardButton(box->defaultButton());
            // With Retry as default, Enter leads to the same failure and a second box. Its answer
            // is armed before the key is sent, since that box must be aborted for the job to end.
            // With Ignore there is no second box to wait for.
            if (seen.defaultButton != QMessageBox::Ignore) {
                // Retry shows the box again: that one is aborted.
                WhenModalAppears([](QWidget* again) {
                    if (auto* next = qobject_cast<QMessageBox*>(again)) {
                        next->button(QMessageBox::Abort)->click();
                    }
                });
            }
            // Return presses the box's default button. The fields of seen are filled before this,
            // while the box is still open.
            QTest::keyClick(box, Qt::Key_Return);
        });
        DropFiles(fixture->Main(), {fixture->PathOf(relative.toStdString())});
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(seen.buttons, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        QCOMPARE(static_cast<int>(seen.defaultButton), defaultButton);
        QVERIFY2(seen.text.contains(reason), qPrintable(seen.text));
        QVERIFY2(seen.text.startsWith(QStringLiteral("書き込みに失敗しました。\nパス：")), qPrintable(seen.text));
        // A refused or failed rename leaves the disk as it was: the long name is still there under
        // its old name, and the missing one is still missing.
        QCOMPARE(fixture->Exists(relative.toStdString()), exists);
    }

    // The question before a job names the first items and counts the rest;
    // No changes nothing.
    void questionNamesTheItems_data() {
        // The rows sit on both sides of the limit of five names. Five files are all named with no
        // count line; seven give five names and "ほか 2 件", since 7 - 5 = 2.
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("beneath");
        QTest::newRow("one") << 1 << QStringLiteral("\n\nうた1.txt");
        QTest::newRow("five, all named") << 5
                                         << QStringLiteral("\n\nうた1.txt\nうた2.txt\nうた3.txt\nうた4.txt\nうた5.txt");
        QTest::newRow("seven, two counted")
            << 7 << QStringLiteral("\n\nうた1.txt\nうた2.txt\nうた3.txt\nうた4.txt\nうた5.txt\nほか 2 件");
    }

    void questionNamesTheItems() {
        QFETCH(int, files);
        QFETCH(QString, beneath);
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=1\r\n");
        // Paths are collected in the order 1, 2, 3 and so on, which is the order the expected text
        // names them in.
        std::vector<std::string> paths;
        for (int i = 1; i <= files; ++i) {
            const std::string relative = "files/うた" + std::to_string(i) + ".txt";
            fixture->WriteFile(relative, QByteArray("text"));
            paths.push_back(fixture->PathOf(relative));
        }
        SeenBox seen;
        WhenModalAppears([&seen](QWidget* modal) { ClickButton(modal, QMessageBox::No, seen); });
        DropFiles(fixture->Main(), paths);
        // Waiting for the text is the signal that the box came up; jobFinished is no use, as
        // answering No starts no job.
        QTRY_VERIFY(!seen.text.isEmpty());
        // The question's own text first, as it always was.
        QCOMPARE(seen.text, QStringLiteral("ファイルを変換しますか？") + beneath);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        // Leaves time for a job started in spite of the No to touch the files, so that the checks
        // below would catch it.
        QTest::qWait(50);
        for (int i = 1; i <= files; ++i) {
            QVERIFY(fixture->Exists("files/うた" + std::to_string(i) + ".txt"));
        }
        // Besides the untouched names, the window must be idle: a job still under way might rename
        // something later.
        QVERIFY(!fixture->Main().IsJobRunning());
    }

    // Qt's own dialogs, driven as a user would: several files in one go, and
    // several folders in the folder dialog; each choice is one job.
    void realOpenDialogsChooseSeveralFilesOrFolders_data() {
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("folders");
        QTest::newRow("files") << command::kOpen << QStringLiteral("変換するファイルを選択してください。") << false;
        QTest::newRow("folders") << command::kOpenFolder << QStringLiteral("変換するフォルダを選択してください。")
                                 << true;
    }

    // Both rows end with the same two names on disk, hoshi and tsuki, so one set of final checks
    // serves files and folders.
    void realOpenDialogsChooseSeveralFilesOrFolders() {
        QFETCH(command::Command, command);
        QFETCH(QString, title);
        QFETCH(bool, folders);
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\n");
        const std::vector<std::string> names{"ほし", "つき"};
        for (const std::string& name : names) {
            // For files this writes "files/ほし" itself; for folders it writes "files/ほし/中身.txt",
            // which brings the folder into being.
            fixture->WriteFile("files/" + name + (folders ? "/中身.txt" : ""), QByteArray("text"));
        }
        QSignalSpy finished(&fixture->Main(), &gui::CMainWindow::jobFinished);
        QString titleShown;
        QString filterShown;
        // Neither row expects AnyFile, so a dialog that was not seen fails the mode check.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        WhenModalAppears([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (dialog == nullptr) {
                return;
            }
            titleShown = dialog->windowTitle();
            mode = dialog->fileMode();
            // The two object names looked up here belong to the widgets of Qt's own file dialog. A
            // dialog drawn by the desktop has no such children, and then the captured filter stays
            // empty.
            if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
                filterShown = types->currentText();
            }
            // The folder is set before the names, because bare names in the name box are resolved
            // against the dialog's current directory.
            dialog->setDirectory(QString::fromStdString(fixture->PathOf("files")));
            // Both names in the name box, as the list's selection puts them there.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                // Several names are written each in quotes with a space between, the form Qt's
                // dialog splits back into separate choices.
                name->setText(QStringLiteral("\"ほし\" \"つき\""));
            }
            // QFileDialog::accept is protected but a slot, so it is reached by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        fixture->Main().OnCommand(command);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(titleShown, title);
        // Directory restricts the choice to folders, while ExistingFiles permits several files at
        // once.
        QCOMPARE(mode, folders ? QFileDialog::Directory : QFileDialog::ExistingFiles);
        if (!folders) {
            QCOMPARE(filterShown, QStringLiteral("All Files(*.*)"));
        }
        QVERIFY(fixture->Exists("files/hoshi"));
        QVERIFY(fixture->Exists("files/tsuki"));
        // Two records under No1 show that both choices went into one job. In the folder row it
        // also shows that the files inside were not renamed.
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 2);
    }
};

SORAKIN_GUI_TEST(TestMessageBoxes);

#include "TestMessageBoxes.moc"
