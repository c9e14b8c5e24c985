// SPDX-License-Identifier: GPL-2.0-or-later
// Where the windows go at start from the places sorakin.ini keeps: a place
// from which the window can be reached stays, any other is brought onto the
// screen's available area; and the information window's smallest size.
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessagePageView.h"
#include "messages/CBaseDebug.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Where one edge of a window is expected, along one direction.
enum class Edge {
    Saved,     // where the settings put it
    AreaStart, // on the available area's left or top edge
    AreaEnd,   // its far edge on the area's right or bottom edge
};

// Works along one direction, so a test calls it once for left and once for top. With a saved place
// of 3000, a frame 300 long and an area from 0 with length 1280, AreaEnd gives 0 + 1280 - 300 =
// 980.
int Expected(Edge edge, int saved, int length, int areaStart, int areaLength) {
    switch (edge) {
    case Edge::AreaStart:
        return areaStart;
    case Edge::AreaEnd:
        return areaStart + areaLength - length;
    case Edge::Saved:
        break;
    }
    return saved;
}

QRect Area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Stand-ins in a row's place for "as far down (right) as the main window's
// inner size fits": the frame then pokes out.
constexpr int kInnerHeightAboveBottom = -77777;
// The test recognises both numbers by equality, so no row may use them as a real coordinate.
constexpr int kInnerWidthLeftOfRight = -88888;

// Starts a program of its own just to measure its main window, and ends with it before the program
// under test is started. size() leaves the frame out, which is what the two rows with special
// numbers need.
QSize MainWindowInnerSize() {
    ProgramFixture probe;
    probe.Start();
    return probe.Main().size();
}

// Values are matched to keys by position, so there may be at most four: {5, 6} for "main" gives
// Left=5 and Top=6 under [main]. The text ends inside the section, which lets a caller append
// further keys such as Show=1.
QByteArray Ini(const char* section, const QList<int>& values) {
    static const char* const kKeys[] = {"Left", "Top", "Width", "Height"};
    QByteArray text = QByteArray("[") + section + "]\r\n";
    for (qsizetype i = 0; i < values.size(); ++i) {
        text += QByteArray(kKeys[i]) + "=" + QByteArray::number(values[i]) + "\r\n";
    }
    return text;
}

} // namespace

// QTest columns carry their values as meta types, so Edge must be declared one before the class
// uses it; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Edge)

class TestWindowPlaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Most places are counted from the available area, so they hold on different screens; the rows
    // at 3000, 2000 rely on an area that ends before that point. Rows for the main window carry a
    // size only to fill the column.
    void windowsStartOnScreen_data() {
        QTest::addColumn<bool>("info");
        QTest::addColumn<QRect>("saved"); // the main window's size is its own
        QTest::addColumn<Edge>("left");
        QTest::addColumn<Edge>("top");
        const QRect area = Area();
        const int x = area.left();
        const int y = area.top();
        const QSize size(300, 200);
        // Exceeds the area in both directions, so no place can show the whole window and only its
        // top left corner can be asked for.
        const QSize huge = area.size() + QSize(400, 300);

        QTest::newRow("main: on screen") << false << QRect(QPoint(x + 100, y + 120), size) << Edge::Saved
                                         << Edge::Saved;
        // Partly off the screen, the title bar within reach: the whole window comes back.
        QTest::newRow("main: half off the left, title bar reachable")
            << false << QRect(QPoint(x - 150, y + 33), size) << Edge::AreaStart << Edge::Saved;
        // QRect::bottom() is the last row inside the area, so a top at bottom() - 60 leaves 61
        // rows showing. That is enough to reach the title bar, yet the window is still moved up
        // until its lower edge fits.
        QTest::newRow("main: low, its top rows on screen")
            << false << QRect(QPoint(x + 10, area.bottom() - 60), size) << Edge::Saved << Edge::AreaEnd;
        // Inside but for its frame: the frame counts.
        QTest::newRow("main: on the bottom edge but for its frame")
            << false << QRect(QPoint(x + 10, kInnerHeightAboveBottom), size) << Edge::Saved << Edge::AreaEnd;
        QTest::newRow("main: on the right edge but for its frame")
            << false << QRect(QPoint(kInnerWidthLeftOfRight, y + 10), size) << Edge::AreaEnd << Edge::Saved;
        QTest::newRow("main: far right and below")
            << false << QRect(QPoint(3000, 2000), size) << Edge::AreaEnd << Edge::AreaEnd;
        QTest::newRow("main: a sliver on the right")
            << false << QRect(QPoint(area.right() - 20, y + 50), size) << Edge::AreaEnd << Edge::Saved;
        QTest::newRow("main: title bar above the top")
            << false << QRect(QPoint(x + 100, y - 10), size) << Edge::Saved << Edge::AreaStart;
        QTest::newRow("main: below the bottom")
            << false << QRect(QPoint(x + 40, area.bottom() + 5), size) << Edge::Saved << Edge::AreaEnd;
        QTest::newRow("main: negative") << false << QRect(QPoint(-3000, -2000), size) << Edge::AreaStart
                                        << Edge::AreaStart;

        QTest::newRow("info: on screen") << true << QRect(QPoint(x + 30, y + 40), size) << Edge::Saved << Edge::Saved;
        QTest::newRow("info: far right and below")
            << true << QRect(QPoint(3000, 2000), size) << Edge::AreaEnd << Edge::AreaEnd;
        QTest::newRow("info: negative") << true << QRect(QPoint(-3000, -2000), size) << Edge::AreaStart
                                        << Edge::AreaStart;
        // The left edge at x + 50 is on the screen, but a window wider than the area cannot fit
        // from there, so both directions go back to the start.
        QTest::newRow("info: larger than the screen, above it")
            << true << QRect(QPoint(x + 50, y - 30), huge) << Edge::AreaStart << Edge::AreaStart;
        QTest::newRow("info: larger than the screen, off the bottom right")
            << true << QRect(QPoint(x + 50, area.bottom() - 20), huge) << Edge::AreaStart << Edge::AreaStart;
        // Already on the area's corner, where the saved place and AreaStart are the same point.
        QTest::newRow("info: larger than the screen, title bar on it")
            << true << QRect(QPoint(x, y), huge) << Edge::Saved << Edge::Saved;
        QTest::newRow("info: partly below the bottom")
            << true << QRect(QPoint(x + 30, area.bottom() - 100), size) << Edge::Saved << Edge::AreaEnd;
        // Unlike the main window's rows above, nothing moves here: the saved height already
        // includes the frame. In an area of 720 rows from 0 the top is 520, and 200 rows end
        // exactly at the edge.
        QTest::newRow("info: on the bottom edge but for its frame")
            << true << QRect(QPoint(x + 30, area.top() + area.height() - size.height()), size) << Edge::Saved
            << Edge::Saved;
    }

    void windowsStartOnScreen() {
        QFETCH(bool, info);
        QFETCH(QRect, saved);
        QFETCH(Edge, left);
        QFETCH(Edge, top);
        if (!info && (saved.top() == kInnerHeightAboveBottom || saved.left() == kInnerWidthLeftOfRight)) {
            // The main window's place where it would fit without its frame.
            const QSize inner = MainWindowInnerSize();
            const QRect area = Area();
            // Puts the inner size exactly against the edge, so that only the frame pokes out. The
            // result replaces the special number in the saved place, since both the settings text
            // and the expected point are built from it.
            saved.moveTop(saved.top() == kInnerHeightAboveBottom ? area.top() + area.height() - inner.height()
                                                                 : saved.top());
            saved.moveLeft(saved.left() == kInnerWidthLeftOfRight ? area.left() + area.width() - inner.width()
                                                                  : saved.left());
        }
        // The information window needs its size and Show=1 as well, or it would stay hidden; for
        // the main window only the place is given.
        const QByteArray ini =
            info ? Ini("info", {saved.left(), saved.top(), saved.width(), saved.height()}) + "Show=1\r\n"
                 : Ini("main", {saved.left(), saved.top()});
        auto fixture = StartProgram(ini);
        // Neither window class converts to the other, so both sides are cast to the common base.
        QWidget& window = info ? static_cast<QWidget&>(fixture->Info()) : static_cast<QWidget&>(fixture->Main());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The frame is known once the window is on screen; a moved window settles then.
        QTest::qWait(50);
        const QRect area = Area();
        const QRect frame = window.frameGeometry();
        if (info) {
            // The saved size is the outer one, so it is compared with the frame and not with
            // size().
            QCOMPARE(frame.size(), saved.size());
        }
        // The lengths come from the frame as measured, because the main window's saved size is not
        // its real one.
        const QPoint expected(Expected(left, saved.left(), frame.width(), area.left(), area.width()),
                              Expected(top, saved.top(), frame.height(), area.top(), area.height()));
        QCOMPARE(frame.topLeft(), expected);
        // The whole window shows, frame included, where it is not larger than the screen.
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(frame.left())
                                                          .arg(frame.top())
                                                          .arg(frame.width())
                                                          .arg(frame.height())));
        } else {
            // Reached when the frame is larger than the area in at least one direction.
            QCOMPARE(frame.topLeft(), area.topLeft());
        }
    }

    // The place that goes back is the corrected one: after a start at 3000, 2000 the file holds
    // where the frame really stood. It is measured before the exit and includes the frame, as the
    // saved place does.
    void placesLeftAsTheyAreWrittenBackAsPlaced() {
        auto fixture = StartProgram("[main]\r\nLeft=3000\r\nTop=2000\r\n");
        QVERIFY(QTest::qWaitForWindowExposed(&fixture->Main()));
        QTest::qWait(50);
        const QRect frame = fixture->Main().frameGeometry();
        QVERIFY(Area().contains(frame));
        QVERIFY(fixture->Exit());
        QCOMPARE(fixture->SettingsInt("main", "Left"), frame.left());
        QCOMPARE(fixture->SettingsInt("main", "Top"), frame.top());
    }

    void infoWindowIsNeverSmallerThanItsMinimum_data() {
        QTest::addColumn<QSize>("saved");
        QTest::newRow("42 x 65: both raised") << QSize(42, 65);
        QTest::newRow("narrow: width raised") << QSize(42, 300);
        QTest::newRow("low: height raised") << QSize(500, 65);
        QTest::newRow("zero: both raised") << QSize(0, 0);
        QTest::newRow("larger: kept") << QSize(310, 260);
    }

    // Two sizes are in play: the settings hold the outer size, while the minimum applies to the
    // inner one. Each direction is raised by itself, so a narrow window keeps its saved height.
    void infoWindowIsNeverSmallerThanItsMinimum() {
        QFETCH(QSize, saved);
        auto fixture = StartProgram(Ini("info", {20, 30, saved.width(), saved.height()}) + "Show=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QTest::qWait(50);
        const QSize minimum = info.MinimumSize();
        const QSize extra = info.frameGeometry().size() - info.size();
        // Suppose a minimum of 200 x 100 and a frame that adds 8 x 30: a saved 42 x 300 leaves 34
        // x 270 inside, which is raised to 200 x 270. With a saved size of 0 x 0 the difference
        // can be negative, and expandedTo() lifts that as well.
        QCOMPARE(info.size(), (saved - extra).expandedTo(minimum));

        QVERIFY(fixture->Exit());
        // The same rule seen from outside: with those numbers, 42 x 300 is written back as 208 x
        // 300, so the raised width replaces the saved one.
        QCOMPARE(fixture->SettingsInt("info", "Width"), saved.expandedTo(minimum + extra).width());
        QCOMPARE(fixture->SettingsInt("info", "Height"), saved.expandedTo(minimum + extra).height());
    }

    void infoWindowAtItsMinimumShowsFourLines() {
        auto fixture = StartProgram("[info]\r\nWidth=42\r\nHeight=65\r\nShow=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        QTest::qWait(50);
        QCOMPARE(info.size(), info.MinimumSize());
        QVERIFY(info.MinimumSize().width() >= gui::CInfoWindow::kMinimumWidth);
        for (int i = 0; i < 10; ++i) {
            // Ten lines are more than the window can show, and each is too long for its width.
            // That brings up the horizontal scroll bar, which takes height away from the text, so
            // the four lines must fit even with it.
            fixture->Program().Messages() << "[変換]/home/user/音楽/とても長い名前のファイル" << i << ".mp3";
            fixture->Program().Messages().EndLine();
        }
        gui::CMessagePageView& page = fixture->Program().MessagePage();
        QVERIFY(page.horizontalScrollBar()->isVisible());
        // cursorRect() counts from the top of the viewport, so the page must be scrolled to its
        // first line or the positions below would be shifted.
        page.verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        const int viewport = page.viewport()->height();
        // Blocks are numbered from 0, so the fourth line is kMinimumLines - 1 = 3. A bottom below
        // the viewport's height means that even the line's last row of pixels shows.
        const QTextBlock fourth = page.document()->findBlockByNumber(gui::CInfoWindow::kMinimumLines - 1);
        QTextCursor cursor(fourth);
        QVERIFY2(
            page.cursorRect(cursor).bottom() < viewport,
            qPrintable(QStringLiteral("line 4 ends at %1 of %2").arg(page.cursorRect(cursor).bottom()).arg(viewport)));
        // And not much more: the minimum is small.
        const QTextBlock sixth = page.document()->findBlockByNumber(gui::CInfoWindow::kMinimumLines + 1);
        // Block 5 is the sixth line, and it must not show in full; the fifth is left open, since
        // its fit may depend on the font.
        QVERIFY(page.cursorRect(QTextCursor(sixth)).bottom() >= viewport);
    }
};

SORAKIN_GUI_TEST(TestWindowPlaces);

#include "TestWindowPlaces.moc"
