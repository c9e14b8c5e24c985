// SPDX-License-Identifier: GPL-2.0-or-later
// The four buttons as they are drawn (an edge round each, the focus frame on
// the focused one) in Qt's own styles, the focus shown on the information
// window's controls too, and drops on every part of the main window, sent the
// way the desktop sends them: to the window, at a point.
#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CMessagePageView.h"
#include "gui/ResourceTables.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Both drop tests start from this text, and the one on the information window appends a further
// section to it, so it has to end with a line break. With tags off, a job on a plain text file
// comes down to the renaming that the tests check.
const QByteArray kNoTags = "[main]\r\nConvTag=0\r\n";

// A program whose log holds one job that can be undone, so that all four
// buttons are enabled.
std::unique_ptr<ProgramFixture> StartWithAJobToUndo() {
    // Both files are written before Start(), so that the program finds the job in its log when it
    // comes up. The log has the item's path under its old name and sakura.txt as its new one; only
    // the file with the new name exists on disk, as after a finished conversion.
    auto fixture = std::make_unique<ProgramFixture>();
    fixture->WriteFile("files/sakura.txt", "text");
    fixture->WriteFile("sorakin.log", "[info]\r\nnIndex=1\r\n[data]\r\nNo1-Count=1\r\n"
                                      "No1-Date=2024年5月6日7時8分9秒\r\nNo1-0-Path=" +
                                          QByteArray::fromStdString(fixture->PathOf("files/さくら.txt")) +
                                          "\r\nNo1-0-Type=FILE\r\nNo1-0-Data=sakura.txt\r\n");
    fixture->Start();
    return fixture;
}

// Whether each side's outermost pixels differ from the pixels a few inside
// them, near both ends of the side (clear of the centred label).
QString MissingEdge(const QImage& picture) {
    // The same offsets run along the width and the height, so the picture has to be square. For 80
    // by 80 pixels, last and bottom are 79 and the samples lie at 8, 18, 61 and 71, which leaves
    // the middle, where the label is, alone. At 8 the top sample compares (8, 0) with (8, 5).
    const int last = picture.width() - 1;
    const int bottom = picture.height() - 1;
    constexpr int kInside = 5;
    for (int along : {8, 18, last - 18, last - 8}) {
        const struct {
            const char* side;
            QPoint edge;
            QPoint inside;
        } samples[] = {{"top", {along, 0}, {along, kInside}},
                       {"bottom", {along, bottom}, {along, bottom - kInside}},
                       {"left", {0, along}, {kInside, along}},
                       {"right", {last, along}, {last - kInside, along}}};
        for (const auto& sample : samples) {
            // One equal pair is enough to fail. The text names the side and the offset, and an
            // empty result means that all sixteen pairs differed.
            if (picture.pixel(sample.edge) == picture.pixel(sample.inside)) {
                return QStringLiteral("no edge on the %1 at %2").arg(QString::fromLatin1(sample.side)).arg(along);
            }
        }
    }
    return QString();
}

QImage Picture(QPushButton* button) {
    // RGB32 carries no alpha, so two pictures differ only where a visible colour does, and pixel()
    // gives values that can be compared directly.
    return button->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Sends a drag that enters at a point of the window, moves there and drops,
// as the platform does: the window finds the widget that takes it.
struct DragAnswers {
    // Each answer is read from its own event straight after it was sent, so a test can tell a
    // refused entry from a refused drop.
    bool entered = false;
    bool moved = false;
    bool dropped = false;
};

DragAnswers DragAndDrop(QWidget& window, QPoint at, const QMimeData& mime) {
    // A widget has a window handle only once its native window exists, so callers wait until the
    // window is exposed before they come here.
    QWindow* handle = window.windowHandle();
    DragAnswers answers;
    // Enter, move and drop have to be sent in this order: the window picks the widget under the
    // pointer while the drag enters and moves, and a drop with no drag before it has no widget to
    // go to. The move is one pixel to the right of the entry and the drop is back at the entry
    // point.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &enter);
    answers.entered = enter.isAccepted();
    QDragMoveEvent move(at + QPoint(1, 0), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    answers.moved = move.isAccepted();
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drop);
    answers.dropped = drop.isAccepted();
    return answers;
}

// A new value needs its own case in PointOn(), which otherwise would have no widget to map from.
enum class Part { OpenButton, ExitButton, MenuBar, StatusText, StatusBarEnd };

// A point on the part, in the window's coordinates.
QPoint PointOn(gui::CMainWindow& window, Part part) {
    QWidget* widget = nullptr;
    QPoint inside;
    switch (part) {
    case Part::OpenButton:
        widget = window.Button(command::kButtonOpen);
        inside = QPoint(40, 40);
        break;
    case Part::ExitButton:
        widget = window.Button(command::kButtonExit);
        // The buttons are 80 pixels high, so 78 is one row short of the last one, 79: the drop
        // lands on the button's rim and not on its label.
        inside = QPoint(78, 78);
        break;
    case Part::MenuBar:
        widget = window.menuBar();
        inside = QPoint(window.width() - 20, window.menuBar()->height() / 2);
        break;
    case Part::StatusText:
        widget = window.statusBar();
        inside = QPoint(30, window.statusBar()->height() / 2);
        break;
    case Part::StatusBarEnd:
        widget = window.statusBar();
        // The last row of pixels, one column in from the right end. For a bar of 300 by 22 this is
        // (298, 21).
        inside = QPoint(window.statusBar()->width() - 2, window.statusBar()->height() - 1);
        break;
    }
    // The drag events go to the window, so the point inside the part has to be turned into the
    // window's coordinates first.
    return widget->mapTo(&window, inside);
}

} // namespace

// Lets Part be a column of a data table and be fetched by QFETCH. The macro has to stand at global
// scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Part)

class TestButtonsAndDrops : public QObject {
    Q_OBJECT

private:
    // Style and caret flash time belong to the application, which outlives a single test. They are
    // noted once before the first test and put back after each one, also after a test that failed
    // or was skipped.
    QString m_applicationStyle;
    int m_cursorFlashTime = 0;

private Q_SLOTS:
    void initTestCase() {
        m_applicationStyle = QApplication::style()->name();
        m_cursorFlashTime = QApplication::cursorFlashTime();
    }
    void cleanup() {
        QApplication::setStyle(m_applicationStyle);
        QApplication::setCursorFlashTime(m_cursorFlashTime);
    }

    void edgesAndFocusFrameInEachStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("the platform's default") << QString();
        QTest::newRow("Fusion") << QStringLiteral("Fusion");
        QTest::newRow("Windows") << QStringLiteral("Windows");
    }

    void edgesAndFocusFrameInEachStyle() {
        QFETCH(QString, style);
        if (!style.isEmpty()) {
            // Which styles exist depends on how Qt was built, so a missing one skips the row
            // instead of failing it.
            if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) {
                QSKIP("this Qt has no such style");
            }
            // Set before the program is started, so that its windows are built in this style from
            // the beginning.
            QApplication::setStyle(style);
        }
        auto fixture = StartWithAJobToUndo();
        gui::CMainWindow& window = fixture->Main();
        window.activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // checks below need this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        std::vector<QPushButton*> buttons;
        for (const gui::ButtonEntry& entry : gui::MainButtons()) {
            buttons.push_back(window.Button(entry.command));
            // A disabled button cannot take the focus and Tab would pass over it; the undoable job
            // in the log is there to prevent that.
            QVERIFY(buttons.back()->isEnabled());
        }
        // Round the four buttons with Tab, as the user does; each picture is
        // taken with the focus on it and with the focus elsewhere.
        buttons.front()->setFocus(Qt::TabFocusReason);
        std::vector<QImage> focused(buttons.size());
        std::vector<QImage> unfocused(buttons.size());
        for (std::size_t step = 0; step < buttons.size(); ++step) {
            QCOMPARE(QApplication::focusWidget(), buttons[step]);
            focused[step] = Picture(buttons[step]);
            // The next button is pictured just before Tab reaches it, so one round gives both
            // sets. With four buttons, step 0 fills focused[0] and unfocused[1], and step 3 fills
            // focused[3] and unfocused[0].
            unfocused[(step + 1) % buttons.size()] = Picture(buttons[(step + 1) % buttons.size()]);
            QTest::keyClick(&window, Qt::Key_Tab);
        }
        // One Tab was sent for each button, so the focus must have come back to the first, with no
        // other control in the round.
        QCOMPARE(QApplication::focusWidget(), buttons.front());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const QString name = buttons[i]->text();
            // A picture as large as the button means one picture pixel for each widget pixel. The
            // fixed sample points, such as (0, 40) for the middle of the left edge, rely on this
            // and on the height of 80.
            QCOMPARE(focused[i].size(), buttons[i]->size());
            QCOMPARE(focused[i].height(), 80);
            QVERIFY2(MissingEdge(unfocused[i]).isEmpty(), qPrintable(name + u' ' + MissingEdge(unfocused[i])));
            QVERIFY2(MissingEdge(focused[i]).isEmpty(), qPrintable(name + u' ' + MissingEdge(focused[i])));
            QVERIFY2(focused[i] != unfocused[i], qPrintable(name + QStringLiteral(": focus not shown")));
            // Without the focus, the four edges are drawn alike.
            QCOMPARE(unfocused[i].pixel(0, 40), unfocused[0].pixel(0, 40));
        }
    }

    void focusShowsOnTheInformationWindowsControls() {
        auto fixture = StartProgram("[info]\r\nShow=1\r\n");
        gui::CInfoWindow& info = fixture->Info();
        info.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&info));
        // A steady caret, so that each picture shows it or not.
        QApplication::setCursorFlashTime(0);
        QWidget* page = &fixture->Program().MessagePage();
        QWidget* tabs = info.TabBar();
        // In the order Tab reaches them from the page: the Tab sent from the page goes to the tab
        // strip, and the next one comes back to the page.
        const std::vector<QWidget*> controls{tabs, page};
        std::vector<QImage> focused(controls.size());
        std::vector<QImage> unfocused(controls.size());
        // Reached with Tab, as the user does: some styles show the focus only then.
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Tab);
        for (std::size_t step = 0; step < controls.size(); ++step) {
            QCOMPARE(QApplication::focusWidget(), controls[step]);
            // With two controls this is the one without the focus: step 0 fills focused[0] and
            // unfocused[1], step 1 the other two.
            const std::size_t other = (step + 1) % controls.size();
            focused[step] = controls[step]->grab().toImage();
            unfocused[other] = controls[other]->grab().toImage();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY2(focused[0] != unfocused[0], "the tab strip does not show the focus");
        QVERIFY2(focused[1] != unfocused[1], "the page does not show the focus");
    }

    void pressedButtonChangesItsFace() {
        auto fixture = StartProgram();
        QPushButton* open = fixture->Main().Button(command::kButtonOpen);
        const QImage released = Picture(open);
        // setDown() changes only how the button is drawn. It emits no clicked(), so the open
        // command does not run.
        open->setDown(true);
        const QImage pressed = Picture(open);
        open->setDown(false);
        QVERIFY(released != pressed);
        QVERIFY(MissingEdge(pressed).isEmpty());
        QCOMPARE(Picture(open), released);
    }

    void dropOnAnyPartStartsTheJob_data() {
        QTest::addColumn<Part>("part");
        QTest::newRow("the open button") << Part::OpenButton;
        QTest::newRow("the exit button's corner") << Part::ExitButton;
        QTest::newRow("the menu bar") << Part::MenuBar;
        QTest::newRow("the status bar's text") << Part::StatusText;
        QTest::newRow("the status bar's bottom-right corner") << Part::StatusBarEnd;
    }

    void dropOnAnyPartStartsTheJob() {
        QFETCH(Part, part);
        auto fixture = StartProgram(kNoTags);
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.SetStatusTextIfChanged(QStringLiteral("完了"));
        fixture->WriteFile("files/さくら.txt", "text");
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromUtf8(fixture->PathOf("files/さくら.txt")))});
        // The spy and the answer are both set up before the drop, so that neither the signal nor
        // the question can come too early for them.
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);

        const DragAnswers answers = DragAndDrop(window, PointOn(window, part), mime);
        QVERIFY(answers.entered);
        QVERIFY(answers.moved);
        QVERIFY(answers.dropped);
        // Waits for the signal and for the job to be over, so that the files are looked at only
        // when nothing is still changing them.
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));
        QCOMPARE(gui::CMessageBox::AskedBoxes().size(), std::size_t{1});
        QCOMPARE(gui::CMessageBox::AskedBoxes().front().text, std::string("ファイルを変換しますか？\n\nさくら.txt"));
        QVERIFY(!fixture->Exists("files/さくら.txt"));
        QVERIFY(fixture->Exists("files/sakura.txt"));
        QCOMPARE(window.StatusText(), QStringLiteral("完了"));
    }

    void dropOnTheInformationWindowStartsTheJob() {
        auto fixture = StartProgram(kNoTags + "[info]\r\nShow=1\r\n");
        gui::CMainWindow& window = fixture->Main();
        gui::CInfoWindow& info = fixture->Info();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        fixture->WriteFile("files/さくら.txt", "text");
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromUtf8(fixture->PathOf("files/さくら.txt")))});
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);

        // The point lies on the page, but the events go to the information window, so it is mapped
        // to that window. The job itself is still the main window's, whose jobFinished signal is
        // awaited.
        const QPoint onPage = info.Page(0)->mapTo(&info, QPoint(30, 30));
        const DragAnswers answers = DragAndDrop(info, onPage, mime);
        QVERIFY(answers.entered);
        QVERIFY(answers.moved);
        QVERIFY(answers.dropped);
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));
        QVERIFY(fixture->Exists("files/sakura.txt"));
    }

    void dragWithoutLocalFilesIsRefusedEverywhere_data() {
        QTest::addColumn<Part>("part");
        QTest::newRow("the open button") << Part::OpenButton;
        QTest::newRow("the status bar") << Part::StatusText;
    }

    void dragWithoutLocalFilesIsRefusedEverywhere() {
        QFETCH(Part, part);
        auto fixture = StartProgram(kNoTags);
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMimeData mime;
        mime.setText(QStringLiteral("さくら"));
        // The data does hold a URL, with a name that would be converted, but not one of a local
        // file. A check for the mere presence of URLs would accept it.
        mime.setUrls({QUrl(QStringLiteral("https://example.com/さくら.txt"))});

        const DragAnswers answers = DragAndDrop(window, PointOn(window, part), mime);
        // Not even after the first move: the pointer never promises a drop.
        QVERIFY(!answers.entered);
        QVERIFY(!answers.moved);
        QVERIFY(!answers.dropped);
        // Leaves time for a question asked from the event loop; without the wait the check below
        // could pass before it appears.
        QTest::qWait(50);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
    }
};

SORAKIN_GUI_TEST(TestButtonsAndDrops);

#include "TestButtonsAndDrops.moc"
