// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's face: title, class, frame, size, the four buttons and the
// status-bar help over them.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CMainWindow.h"

using namespace sorakin;
using namespace sorakin::guitest;

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    static void Hover(QWidget* widget) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    }

private Q_SLOTS:
    void titleClassAndFrame() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        QCOMPARE(window.windowTitle(), QStringLiteral("Sorakin"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Sorakin"));
        QVERIFY(window.isVisible());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowIcon().isNull());
        // Fixed size: client 80 high and 320 wide for the buttons, or wider where
        // a status text needs it, plus menu and status bar.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.centralWidget()->height(), 80);
        QVERIFY(window.centralWidget()->width() >= 320);
        QCOMPARE(window.statusBar()->width(), window.centralWidget()->width());
        QCOMPARE(window.height(), window.menuBar()->height() + 80 + window.statusBar()->height());
        QVERIFY(!window.statusBar()->isSizeGripEnabled());
    }

    void noStatusTextIsCut_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("Japanese") << QByteArray("[main]\r\nLanguage=ja\r\n");
        QTest::newRow("English") << QByteArray("[main]\r\nLanguage=en\r\n");
    }

    void noStatusTextIsCut() {
        QFETCH(QByteArray, settings);
        auto fixture = StartProgram(settings);
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStatusBar* bar = window.statusBar();
        auto* label = bar->findChild<QLabel*>();
        QVERIFY(label != nullptr);
        QStringList cut;
        // The label's text, whole inside the label, and the label clear of the bar's right end and the Stop button.
        const auto checkLabel = [&] {
            bar->layout()->activate();
            const QRect shown = label->geometry();
            const int right = window.StopButton()->isVisible() ? window.StopButton()->geometry().left() : bar->width();
            if (label->text().isEmpty() ||
                label->contentsRect().width() < label->fontMetrics().horizontalAdvance(label->text()) ||
                shown.right() >= right) {
                cut << label->text();
            }
        };
        // The menu items' help is a message of the bar's own, drawn from 6 px
        // after its left edge to 12 px before its right one.
        int tips = 0;
        for (const QAction* action : window.findChildren<QAction*>()) {
            const QString tip = action->statusTip();
            if (tip.isEmpty()) {
                continue;
            }
            ++tips;
            if (bar->fontMetrics().horizontalAdvance(tip) > bar->width() - 18) {
                cut << tip;
            }
        }
        QVERIFY(tips >= 20);
        // The buttons' help, as the mouse over them shows it.
        for (const auto number :
             {command::kButtonOpen, command::kButtonRestore, command::kButtonHelp, command::kButtonExit}) {
            QPushButton* button = window.Button(number);
            button->setEnabled(true);
            Hover(button);
            checkLabel();
        }
        // The end of a job, and a long job's progress beside the Stop button.
        window.UserInterface().SetStatusText("完了");
        checkLabel();
        window.StopButton()->show();
        window.UserInterface().SetStatusText("処理中( 12345 / 12345 )...");
        checkLabel();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'|')));
    }

    void buttons_data() {
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("help");
        QTest::newRow("open") << command::kButtonOpen << 0 << QStringLiteral("開く(&O)...")
                              << QStringLiteral("変換するファイルを選択します (ドラッグ&ドロップ可)");
        QTest::newRow("restore") << command::kButtonRestore << 1 << QStringLiteral("復元(&R)")
                                 << QStringLiteral("直前の変換を元に戻します");
        QTest::newRow("help") << command::kButtonHelp << 2 << QStringLiteral("ヘルプ(F1)...")
                              << QStringLiteral("ヘルプファイルを開きます");
        QTest::newRow("exit") << command::kButtonExit << 3 << QStringLiteral("終了(&X)")
                              << QStringLiteral("ソフトを終了します");
    }

    void buttons() {
        QFETCH(command::Command, command);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, help);
        auto fixture = StartProgram();
        QPushButton* button = fixture->Main().Button(command);
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), text);
        // The four share the client's width, in order, 80 pixels each at its narrowest.
        const int width = fixture->Main().centralWidget()->width();
        const int left = index * width / 4;
        QCOMPARE(button->geometry(), QRect(left, 0, (index + 1) * width / 4 - left, 80));
        QVERIFY(button->width() >= 80);
        QVERIFY(button->isFlat());
        QVERIFY(button->focusPolicy() & Qt::TabFocus);

        Hover(button);
        QCOMPARE(fixture->Main().StatusText(), help);
    }

    void statusHelpClearsOverTheRestAndIsNotSetTwice() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        QSignalSpy changed(&window, &gui::CMainWindow::statusTextChanged);
        Hover(window.Button(command::kButtonRestore));
        QTest::mouseMove(window.Button(command::kButtonRestore), QPoint(10, 10));
        QTest::mouseMove(window.Button(command::kButtonRestore), QPoint(20, 20));
        QCOMPARE(window.StatusText(), QStringLiteral("直前の変換を元に戻します"));
        QCOMPARE(changed.count(), 1);

        Hover(window.statusBar());
        QCOMPARE(window.StatusText(), QString());
        QCOMPARE(changed.count(), 2);
        Hover(window.statusBar());
        QCOMPARE(changed.count(), 2);

        QCOMPARE(window.SetStatusTextIfChanged(QStringLiteral("完了")), false);
        QCOMPARE(window.SetStatusTextIfChanged(QStringLiteral("完了")), true);
        QCOMPARE(changed.count(), 3);
        // A progress text gives way to the help of the button under the mouse.
        Hover(window.Button(command::kButtonOpen));
        QCOMPARE(window.StatusText(), QStringLiteral("変換するファイルを選択します (ドラッグ&ドロップ可)"));
    }

    void placedFromSettingsOrCentred() {
        auto centred = StartProgram();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(centred->Main().pos(), QPoint((screen.width() - 320) / 2, (screen.height() - 80) / 2));

        // A place partly off the screen comes back onto it (TestWindowPlaces).
        auto placed = StartProgram("[main]\r\nLeft=200\r\nTop=33\r\n");
        QCOMPARE(placed->Main().pos(), QPoint(200, 33));
    }
};

SORAKIN_GUI_TEST(TestMainWindow);

#include "TestMainWindow.moc"
