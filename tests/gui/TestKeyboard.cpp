// SPDX-License-Identifier: GPL-2.0-or-later
// The accelerators "MAIN_ACCEL" in every window of the program, and the
// keyboard among the four buttons.
#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/COpenFileDialog.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Long enough for a button's animated click (100 ms) to have fired.
void LetDelayedClicksFire() {
    // The buttons carry the same Alt letters as the accelerators. If one key press reached both,
    // the second run would come from the animated click some 100 ms later, so counting right after
    // the key would miss it. The wait serves events throughout.
    QTest::qWait(300);
}

// Compares the start of each text, because the restore question goes on with a date that differs
// from run to run. rfind with position 0 looks nowhere but at the start.
int CountBoxes(const std::string& prefix) {
    int count = 0;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        count += box.text.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name, which then runs once for
// each row with a fixture of its own. Here that means once from each window.
class TestKeyboard : public QObject {
    Q_OBJECT

private:
    // Which window has the focus when the key is pressed.
    static void AddWindowRows() {
        // The column's name and type must agree with the QFETCH in the tests that use these rows.
        QTest::addColumn<bool>("fromInfoWindow");
        QTest::newRow("main window") << false;
        QTest::newRow("information window") << true;
    }

    // Both branches are cast to QWidget& because the two window classes have no common type that
    // the conditional operator could choose by itself.
    static QWidget& Target(ProgramFixture& fixture, bool fromInfoWindow) {
        return fromInfoWindow ? static_cast<QWidget&>(fixture.Info()) : static_cast<QWidget&>(fixture.Main());
    }

private Q_SLOTS:
    void acceleratorTable() {
        auto fixture = StartProgram();
        QStringList keys;
        // findChildren gives the shortcuts in the order they were added to the window, so the list
        // below fixes their order as well as their keys.
        for (const QShortcut* shortcut : fixture->Main().findChildren<QShortcut*>()) {
            QCOMPARE(shortcut->objectName(), QStringLiteral("MAIN_ACCEL"));
            // This context lets a shortcut owned by the main window fire while the information
            // window is the active one; the tests that press keys from there depend on it.
            QCOMPARE(shortcut->context(), Qt::ApplicationShortcut);
            keys << shortcut->key().toString(QKeySequence::PortableText);
        }
        QCOMPARE(keys, (QStringList{QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+I"), QStringLiteral("Alt+O"),
                                    QStringLiteral("Alt+R"), QStringLiteral("F1"), QStringLiteral("Alt+X"),
                                    QStringLiteral("Ctrl+Shift+O")}));
    }

    void altOOpensOnce_data() { AddWindowRows(); }
    void altOOpensOnce() {
        QFETCH(bool, fromInfoWindow);
        // kShowInfo opens the information window at the start, so that it can be activated as a
        // target.
        auto fixture = StartProgram(kShowInfo);
        QWidget& target = Target(*fixture, fromInfoWindow);
        QVERIFY(Activate(target));
        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        QTest::keyClick(&target, Qt::Key_O, Qt::AltModifier);
        LetDelayedClicksFire();
        // A count of 2 would mean that accelerator and button had both answered the one key press.
        QCOMPARE(gui::COpenFileDialog::AskedCount(), 1);

        gui::COpenFileDialog::SetNextFileName(std::nullopt);
        QTest::keyClick(&target, Qt::Key_O, Qt::ControlModifier);
        LetDelayedClicksFire();
        // The count runs on from the first press, so 2 stands for one dialog from Alt+O and one
        // from Ctrl+O.
        QCOMPARE(gui::COpenFileDialog::AskedCount(), 2);
    }

    void altRRestoresOnce_data() { AddWindowRows(); }
    void altRRestoresOnce() {
        QFETCH(bool, fromInfoWindow);
        // Built without StartProgram, because the log must be written before Start(): Restore is
        // available from the beginning if the program finds an entry there.
        ProgramFixture fixture(kShowInfo);
        fixture.WriteFile("sorakin.log", kLogWithEntry);
        fixture.Start();
        QWidget& target = Target(fixture, fromInfoWindow);
        QVERIFY(Activate(target));
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        // One question is expected, but a second answer is ready. A doubled restore then shows up
        // as a count of 2 instead of running out of answers.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        QTest::keyClick(&target, Qt::Key_R, Qt::AltModifier);
        LetDelayedClicksFire();
        QCOMPARE(CountBoxes("直前の変換を元に戻しますか？"), 1);
        // The question was declined, so the entry stays in the log.
        QCOMPARE(fixture.LogInt("info", "nIndex"), 1);
    }

    void altRWithEmptyLogDoesNothing() {
        auto fixture = StartProgram();
        QVERIFY(Activate(fixture->Main()));
        QSignalSpy status(&fixture->Main(), &gui::CMainWindow::statusTextChanged);
        QTest::keyClick(&fixture->Main(), Qt::Key_R, Qt::AltModifier);
        // Waiting matters here too: the disabled button must not start anything late either.
        LetDelayedClicksFire();
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QCOMPARE(status.count(), 0);
        QVERIFY(!fixture->Exists("sorakin.log"));
        QVERIFY(!fixture->Main().IsJobRunning());
    }

    void altXExitsOnce_data() { AddWindowRows(); }
    void altXExitsOnce() {
        QFETCH(bool, fromInfoWindow);
        auto fixture = StartProgram(kShowInfo);
        QWidget& target = Target(*fixture, fromInfoWindow);
        QVERIFY(Activate(target));
        QSignalSpy ended(&fixture->Main(), &gui::CMainWindow::ended);
        QTest::keyClick(&target, Qt::Key_X, Qt::AltModifier);
        LetDelayedClicksFire();
        // The wait before this lets a second end, started by the button's delayed click, be
        // counted as well.
        QCOMPARE(ended.count(), 1);
        // The information window was open when the program ended, so it must be stored as shown,
        // even though ending closes it.
        QCOMPARE(fixture->SettingsInt("info", "Show"), 1);
    }

    void f1AsksForHelpOnce_data() { AddWindowRows(); }
    void f1AsksForHelpOnce() {
        QFETCH(bool, fromInfoWindow);
        auto fixture = StartProgram(kShowInfo);
        QWidget& target = Target(*fixture, fromInfoWindow);
        QVERIFY(Activate(target));
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        QTest::keyClick(&target, Qt::Key_F1);
        LetDelayedClicksFire();
        QCOMPARE(CountBoxes("ヘルプファイルを開きますか？"), 1);
    }

    void ctrlITogglesFromEitherWindow() {
        auto fixture = StartProgram(kShowInfo);
        gui::CInfoWindow& info = fixture->Info();
        QVERIFY(Activate(info));
        QTest::keyClick(&info, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(!info.isVisible());
        QVERIFY(!fixture->Main().IsMenuChecked(command::kInfoWindow));
        // The information window has just been hidden and can no longer take keys, so the second
        // press goes to the main window.
        QVERIFY(Activate(fixture->Main()));
        QTest::keyClick(&fixture->Main(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(info.isVisible());
        QVERIFY(fixture->Main().IsMenuChecked(command::kInfoWindow));
    }

    void tabAndArrowsWalkTheButtonsAndSpacePresses() {
        ProgramFixture fixture;
        // With an entry in the log Restore is enabled, which makes it a stop in the walk below.
        fixture.WriteFile("sorakin.log", kLogWithEntry);
        fixture.Start();
        gui::CMainWindow& window = fixture.Main();
        QVERIFY(Activate(window));
        QPushButton* open = window.Button(command::kButtonOpen);
        QPushButton* restore = window.Button(command::kButtonRestore);
        QPushButton* help = window.Button(command::kButtonHelp);
        QPushButton* exit = window.Button(command::kButtonExit);
        open->setFocus();
        QCOMPARE(QApplication::focusWidget(), open);
        // Each key goes to whatever has the focus at that moment, so every step starts where the
        // one before it ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), restore);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), help);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), exit);
        // Exit is the last button: Down wraps round to Open, and Up from there goes back to Exit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), open);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), exit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), help);
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), restore);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), help);

        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // No wait is needed: Space clicks the focused button within keyClick itself, and the
        // question has been answered by the time it returns.
        QCOMPARE(CountBoxes("ヘルプファイルを開きますか？"), 1);

        // A disabled Restore button is passed over.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        // Deleting the log takes away the entry to undo, which disables Restore. Right from Open
        // then lands on Help.
        window.OnCommand(command::kDeleteLog);
        QVERIFY(!restore->isEnabled());
        open->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), help);
    }
};

SORAKIN_GUI_TEST(TestKeyboard);

#include "TestKeyboard.moc"
