// SPDX-License-Identifier: GPL-2.0-or-later
// The information window "情報ウィンドウ": its page, place, toggling and the
// lines of the message stream, from any thread.
#include <thread>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessagePageView.h"
#include "messages/CBaseDebug.h"

using namespace sorakin;
using namespace sorakin::guitest;

// Checks the information window against a running program: text goes in through the program's
// message stream and is read back as the lines of the page. Settings text decides whether and
// where the window starts, and commands sent to the main window show and hide it, with the menu's
// check mark following. Lines are kept while the window is hidden, so several tests write first
// and open it later. A line written by another thread needs the window thread's event loop to be
// served before the writer can go on.
class TestInfoWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createdHiddenWithOneMessagePage() {
        // The fixture is created but not started, so the window can be checked before Start() and
        // again after it.
        ProgramFixture fixture;
        gui::CInfoWindow& info = fixture.Info();
        QCOMPARE(info.windowTitle(), QStringLiteral("情報ウィンドウ"));
        QVERIFY(!info.isVisible());
        QCOMPARE(info.TabBar()->count(), 1);
        QCOMPARE(info.TabBar()->tabText(0), QStringLiteral("メッセージ"));
        QVERIFY(info.Page(0)->isReadOnly());
        fixture.Start();
        QVERIFY(!info.isVisible());
        QVERIFY(!fixture.Main().IsMenuChecked(command::kInfoWindow));
        const app::WindowRect rect = info.OuterRect();
        // With no settings the outer rectangle has its default place and size. The extra
        // parentheses keep the commas from splitting the macro's arguments.
        QCOMPARE((QRect(rect.left, rect.top, rect.width, rect.height)), QRect(0, 0, 240, 400));
        // The page keeps the version line while the window is hidden.
        QCOMPARE(fixture.PageLines(), QStringList{QStringLiteral("Sorakin Ver.1.00")});
    }

    void placedAndShownFromSettings() {
        auto fixture = StartProgram("[info]\r\nLeft=30\r\nTop=40\r\nWidth=300\r\nHeight=200\r\nShow=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        QVERIFY(info.isVisible());
        QVERIFY(fixture->Main().isVisible());
        QVERIFY(fixture->Main().IsMenuChecked(command::kInfoWindow));
        const app::WindowRect rect = info.OuterRect();
        QCOMPARE((QRect(rect.left, rect.top, rect.width, rect.height)), QRect(30, 40, 300, 200));
        QCOMPARE(fixture->PageLines(), QStringList{QStringLiteral("Sorakin Ver.1.00")});
    }

    void tabStripStays26PixelsAndThePageFillsTheRest() {
        auto fixture = StartProgram("[info]\r\nShow=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        // The page gets the height less 26: 90 leaves 64, and 27 leaves a single pixel, the
        // smallest page tried here.
        for (QSize size : {QSize(300, 500), QSize(180, 90), QSize(640, 27)}) {
            info.resize(size);
            QCOMPARE(info.TabBar()->geometry(), QRect(0, 0, size.width(), 26));
            QCOMPARE(info.Page(0)->geometry(), QRect(0, 26, size.width(), size.height() - 26));
        }
    }

    void closeBoxHidesAndKeepsTheLines() {
        auto fixture = StartProgram("[info]\r\nShow=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        // The stream operator adds to the current line, and EndLine() completes it.
        fixture->Program().Messages() << "[変換]/tmp/a";
        fixture->Program().Messages().EndLine();
        // close() returns false because the window refuses the close event; it is hidden instead,
        // and its page lives on.
        QVERIFY(info.close() == false);
        QVERIFY(!info.isVisible());
        QVERIFY(!fixture->Main().IsMenuChecked(command::kInfoWindow));
        // Hidden: the lines are kept for the next time it is opened.
        fixture->Program().Messages() << "written while hidden";
        fixture->Program().Messages().EndLine();
        // The same command shows a hidden window and hides a visible one. The accelerator's
        // command below does the same, so it hides the window again.
        fixture->Main().OnCommand(command::kInfoWindow);
        QVERIFY(info.isVisible());
        QVERIFY(fixture->Main().IsMenuChecked(command::kInfoWindow));
        QCOMPARE(fixture->PageLines(), (QStringList{QStringLiteral("Sorakin Ver.1.00"), QStringLiteral("[変換]/tmp/a"),
                                                    QStringLiteral("written while hidden")}));
        fixture->Main().OnCommand(command::kAccelInfoWindow);
        QVERIFY(!info.isVisible());
        QVERIFY(!fixture->Main().IsMenuChecked(command::kInfoWindow));
    }

    void linesFromAWorkerArriveInOrderWithTheNewestInView() {
        auto fixture = StartProgram("[info]\r\nHeight=200\r\nShow=1\r\n");
        messages::CBaseDebug& messages = fixture->Program().Messages();
        constexpr int kLines = 300;
        // The thread uses the stream by reference, so it has to be joined before the fixture goes
        // out of scope.
        std::thread worker([&messages] {
            for (int i = 0; i < kLines; ++i) {
                messages << "\t名前：" << i;
                messages.EndLine();
            }
        });
        // The worker waits for the window thread with each line: serve it.
        QTRY_COMPARE(fixture->PageLines().size(), kLines + 1);
        // Joined only after the page holds all the lines. An earlier join would block the window
        // thread while the worker waits for it, and neither could go on.
        worker.join();
        const QStringList lines = fixture->PageLines();
        for (int i = 0; i < kLines; ++i) {
            QCOMPARE(lines.at(i + 1), QStringLiteral("\t名前：%1").arg(i));
        }
        QScrollBar* bar = fixture->Program().MessagePage().verticalScrollBar();
        // The 300 lines have to overflow a window 200 pixels high; otherwise the next comparison
        // would pass with 0 on both sides.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
    }

    void startUpErrorsAreThereWhenTheWindowIsOpened() {
        // The path names no library, so loading fails during start-up, before the version line is
        // written. That gives the order of the expected lines.
        ProgramFixture fixture(QByteArray(), "/nonexistent/libmp3infp.so");
        fixture.Start();
        const QStringList expected{QStringLiteral("[◆エラー]mp3infp.dllの読み込みに失敗しました"),
                                   QStringLiteral("Sorakin Ver.1.00")};
        QCOMPARE(fixture.PageLines(), expected);
        fixture.Main().OnCommand(command::kInfoWindow);
        QCOMPARE(fixture.PageLines(), expected);

        // A window that is visible from the start has to show the same lines as one that is opened
        // later.
        ProgramFixture shown("[info]\r\nShow=1\r\n", "/nonexistent/libmp3infp.so");
        shown.Start();
        QCOMPARE(shown.PageLines(), (QStringList{QStringLiteral("[◆エラー]mp3infp.dllの読み込みに失敗しました"),
                                                 QStringLiteral("Sorakin Ver.1.00")}));
    }

    void linesOfAHiddenJobAreShownWhenTheWindowIsOpened() {
        // No box answer is prepared in this test: with these settings the job has to run to its
        // end without one.
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\n");
        gui::CMainWindow& window = fixture->Main();
        fixture->WriteFile("files/さくら.txt", "text");
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        DropFiles(window, {fixture->PathOf("files/さくら.txt")});
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));
        // The window has to be hidden until here, or the lines would not have been written to a
        // hidden page.
        QVERIFY(!fixture->Info().isVisible());
        window.OnCommand(command::kInfoWindow);
        QVERIFY(fixture->Info().isVisible());
        const QStringList lines = fixture->PageLines();
        QVERIFY2(lines.contains(QStringLiteral("[変換]") + QString::fromStdString(fixture->PathOf("files/さくら.txt"))),
                 qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(QStringLiteral("\t名前：さくら.txt -> sakura.txt")));
        QScrollBar* bar = fixture->Program().MessagePage().verticalScrollBar();
        // The lines came while nothing was visible, yet the opened window has to stand at the
        // newest one.
        QCOMPARE(bar->value(), bar->maximum());
    }

    void thePageDropsItsOldestLinesBeyondItsLimit() {
        auto fixture = StartProgram();
        gui::CMessagePageView& page = fixture->Program().MessagePage();
        // The version line and the five below make six lines. With a limit of 3, the version line,
        // "one" and "two" are dropped.
        page.SetLineLimit(3);
        messages::CBaseDebug& messages = fixture->Program().Messages();
        for (const char* line : {"one", "two", "three", "four", "five"}) {
            messages << line;
            messages.EndLine();
        }
        const QStringList newest{QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("five")};
        QCOMPARE(fixture->PageLines(), newest);
        // The model has to drop the same lines as the view. Its text joins them with CR LF and has
        // none after the last.
        QCOMPARE(page.Model().Text(), std::string("three\r\nfour\r\nfive"));
    }
};

// Enters the class in the registry, as for the other test classes.
SORAKIN_GUI_TEST(TestInfoWindow);

#include "TestInfoWindow.moc"
