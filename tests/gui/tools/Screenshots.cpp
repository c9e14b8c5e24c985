// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the pictures for the README: the main window (as it starts, and with
// the keyboard focus moved to 復元 by Tab), its open menu, the information
// window after a real conversion of Japanese-named files and the same window
// at its smallest size, the restore question, and the box that says the help
// could not be opened, and the list shown before converting an album; then
// the English main window, its menu and its information window after a
// conversion, that window being as wide as its longest status text needs;
// last the window during a long job with its Stop button, the information
// window shown after a conversion done while it was hidden, and the version
// information. Run under an X server
// (scripts/screenshots starts Xvfb); the first argument is the folder for the
// PNG files.
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "ProgramFixture.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CPreviewDialog.h"
#include "gui/Commands.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

constexpr int kMargin = 12;

// The screen under the given windows, with a margin.
bool Save(const QString& path, const QList<QWidget*>& windows) {
    QRect area;
    for (const QWidget* window : windows) {
        area = area.united(window->frameGeometry());
    }
    area =
        area.adjusted(-kMargin, -kMargin, kMargin, kMargin).intersected(QGuiApplication::primaryScreen()->geometry());
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

void Settle() {
    QTest::qWait(400);
}

struct Pictures {
    QString suffix;     // "" for the Japanese pictures, "-en" for the English ones
    QString romajiHelp; // the status help of the romaji item
    QString statusHelp; // the main window's status text: a button's help
};

// A program on a start folder of its own, after a conversion of four files
// (answered Yes, so the page has real lines): the information window, the
// main window and its open menu. false when a picture failed.
bool ConvertedProgramPictures(const QString& out, const QByteArray& language, const Pictures& pictures,
                              const std::function<bool(ProgramFixture&)>& more) {
    ProgramFixture fixture("[main]\r\nLeft=40\r\nTop=40\r\nConvTag=0\r\nDispConvRestAfterDialog=0\r\n" + language +
                           "[info]\r\nLeft=540\r\nTop=40\r\nWidth=470\r\nHeight=360\r\nShow=1\r\n");
    const std::vector<std::string> names{"さくら 散る.txt", "東京タワー.jpg", "夏の思い出.mp3", "ｶﾀｶﾅ.wav"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        fixture.WriteFile("音楽/" + name, QByteArray("x"));
        paths.push_back(fixture.PathOf("音楽/" + name));
    }
    fixture.Start();
    gui::CMainWindow& window = fixture.Main();
    gui::CInfoWindow& info = fixture.Info();
    Settle();

    QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
    gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
    DropFiles(window, paths);
    if (!QTest::qWaitFor([&] { return finished.count() == 1; }, 20000)) {
        std::printf("the conversion did not finish\n");
        return false;
    }
    Settle();
    bool ok = Save(out + QStringLiteral("/info-window%1.png").arg(pictures.suffix), {&info});

    window.raise();
    window.activateWindow();
    window.SetStatusTextIfChanged(pictures.statusHelp);
    Settle();
    ok = Save(out + QStringLiteral("/main-window%1.png").arg(pictures.suffix), {&window}) && ok;

    // The settings menu with the conversion submenu open, opened from the menu
    // bar as the user would, so the status bar shows the highlighted item's help.
    QAction* settingsTitle = window.menuBar()->actions().at(2);
    window.menuBar()->setActiveAction(settingsTitle);
    QMenu* settings = settingsTitle->menu();
    Settle();
    settings->setActiveAction(settings->actions().at(0));
    QMenu* conversion = settings->actions().at(0)->menu();
    Settle();
    conversion->setActiveAction(window.MenuAction(command::kRomaji));
    Settle();
    if (window.statusBar()->currentMessage() != pictures.romajiHelp) {
        std::printf("the status bar does not show the highlighted item's help\n");
        ok = false;
    }
    ok = Save(out + QStringLiteral("/open-menu%1.png").arg(pictures.suffix), {&window, settings, conversion}) && ok;
    conversion->close();
    settings->close();
    Settle();
    return more(fixture) && ok;
}

// The Japanese program's further pictures: the focus, the smallest
// information window, the restore question and the help that could not be opened.
bool MorePictures(const QString& out, ProgramFixture& fixture) {
    gui::CMainWindow& window = fixture.Main();
    gui::CInfoWindow& info = fixture.Info();
    bool ok = true;

    // The keyboard focus moved from 開く to 復元 with Tab, as the user does.
    window.Button(command::kButtonOpen)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(window.Button(command::kButtonOpen), Qt::Key_Tab);
    window.SetStatusTextIfChanged(QString());
    Settle();
    if (QApplication::focusWidget() != window.Button(command::kButtonRestore)) {
        std::printf("Tab did not move the focus to the restore button\n");
        ok = false;
    }
    ok = Save(out + QStringLiteral("/main-window-focus.png"), {&window}) && ok;

    // The information window at its smallest size, as a size saved smaller
    // than that is shown.
    const app::WindowRect before = info.OuterRect();
    info.SetOuterRect(app::WindowRect{before.left, before.top, 42, 65});
    Settle();
    if (info.size() != info.MinimumSize()) {
        std::printf("the information window is not at its minimum size\n");
        ok = false;
    }
    ok = Save(out + QStringLiteral("/info-window-minimum.png"), {&info}) && ok;
    info.SetOuterRect(before);
    Settle();

    // The restore question, as the user sees it.
    QTimer::singleShot(800, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->move(window.frameGeometry().left(), window.frameGeometry().bottom() + 30);
            QTest::qWait(400);
            ok = Save(out + QStringLiteral("/restore-question.png"), {&window, box}) && ok;
            box->button(QMessageBox::No)->click();
        }
    });
    window.OnCommand(command::kButtonRestore);

    // The box that says the help could not be opened (a desktop without a web browser).
    gui::CDesktopLauncher::SetOpener([](const QUrl&) { return false; });
    bool helpBoxShown = false;
    QTimer::singleShot(800, [&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (question == nullptr) {
            return;
        }
        QTimer::singleShot(800, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                helpBoxShown = true;
                box->move(window.frameGeometry().left(), window.frameGeometry().bottom() + 30);
                QTest::qWait(400);
                ok = Save(out + QStringLiteral("/help-not-opened.png"), {&window, box}) && ok;
                box->button(QMessageBox::Ok)->click();
            }
        });
        question->button(QMessageBox::Yes)->click();
    });
    window.OnCommand(command::kButtonHelp);
    gui::CDesktopLauncher::SetOpener({});
    if (!helpBoxShown) {
        std::printf("the box for the help that could not be opened did not appear\n");
        ok = false;
    }

    // The list before a conversion of a small album with what is inside it;
    // one name clashes with a file already there. Cancelled after the picture.
    for (const char* name : {"アルバム/01 さくら.mp3", "アルバム/01 sakura.mp3", "アルバム/02 夏の思い出.mp3",
                             "アルバム/03 東京タワー.mp3", "アルバム/ボーナス/01 ふるさと.mp3"}) {
        fixture.WriteFile(name, QByteArray("x"));
    }
    window.MenuAction(command::kConvertSubFolders)->trigger();
    window.MenuAction(command::kPreviewBeforeJob)->trigger();
    bool previewShown = false;
    QTimer::singleShot(800, [&] {
        if (auto* preview = qobject_cast<gui::CPreviewDialog*>(QApplication::activeModalWidget())) {
            previewShown = true;
            preview->resize(760, 300);
            preview->move(20, 20);
            QTest::qWait(400);
            ok = Save(out + QStringLiteral("/preview.png"), {preview}) && ok;
            preview->reject();
        }
    });
    DropFiles(window, {fixture.PathOf("アルバム")});
    if (!QTest::qWaitFor([&] { return previewShown; }, 5000)) {
        std::printf("the list before the conversion did not appear\n");
        ok = false;
    }
    return ok;
}

// A job of many files on a program whose information window is hidden: the
// window while it runs, with its progress and the Stop button, stopped then;
// the information window shown after a conversion done while it was hidden;
// and the version information.
bool JobAndAboutPictures(const QString& out) {
    ProgramFixture fixture("[main]\r\nLeft=40\r\nTop=40\r\nConvTag=0\r\nDispConvBeforeDialog=0\r\n"
                           "DispConvRestAfterDialog=0\r\nSyncEachChange=1\r\nLanguage=ja\r\n"
                           "[info]\r\nLeft=540\r\nTop=40\r\nWidth=470\r\nHeight=360\r\nShow=0\r\n");
    std::vector<std::string> many;
    for (int i = 1; i <= 2000; ++i) {
        const std::string path = "写真/旅行の写真 " + std::to_string(i) + ".jpg";
        fixture.WriteFile(path, QByteArray("x"));
        many.push_back(fixture.PathOf(path));
    }
    std::vector<std::string> few;
    for (const char* name : {"歌/春の歌.mp3", "歌/夏祭り.mp3", "歌/ふるさと.mp3"}) {
        fixture.WriteFile(name, QByteArray("x"));
        few.push_back(fixture.PathOf(name));
    }
    fixture.Start();
    gui::CMainWindow& window = fixture.Main();
    gui::CInfoWindow& info = fixture.Info();
    Settle();
    bool ok = true;

    // The picture is taken from the progress itself, a little way into the job.
    bool running = false;
    const QRegularExpression progress(QStringLiteral("^処理中\\( (\\d+) / "));
    QObject::connect(&window, &gui::CMainWindow::statusTextChanged, &window, [&](const QString& text) {
        const QRegularExpressionMatch match = progress.match(text);
        if (running || !match.hasMatch() || match.captured(1).toInt() < 40 || !window.StopButton()->isVisible()) {
            return;
        }
        running = true;
        window.repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QTest::qWait(100);
        ok = Save(out + QStringLiteral("/job-running.png"), {&window}) && ok;
        window.StopButton()->click();
    });
    QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
    DropFiles(window, many);
    if (!QTest::qWaitFor([&] { return finished.count() == 1; }, 120000) || !running) {
        std::printf("the long job was not pictured while it ran\n");
        ok = false;
    }
    Settle();

    // A conversion while the information window is hidden; its lines are there when it is shown.
    DropFiles(window, few);
    if (!QTest::qWaitFor([&] { return finished.count() == 2; }, 20000)) {
        std::printf("the second conversion did not finish\n");
        ok = false;
    }
    window.OnCommand(command::kInfoWindow);
    Settle();
    ok = Save(out + QStringLiteral("/info-window-shown-later.png"), {&info}) && ok;
    window.OnCommand(command::kInfoWindow);

    // The version information.
    bool aboutShown = false;
    QTimer::singleShot(800, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            aboutShown = true;
            box->move(window.frameGeometry().left(), window.frameGeometry().bottom() + 30);
            QTest::qWait(400);
            ok = Save(out + QStringLiteral("/about.png"), {&window, box}) && ok;
            box->button(QMessageBox::Ok)->click();
        }
    });
    window.OnCommand(command::kVersion);
    if (!aboutShown) {
        std::printf("the version information did not appear\n");
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    gui::CDesktopProgram::SetUpApplication(application);
    InstallTestHooks();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    QDir().mkpath(out);

    bool ok = ConvertedProgramPictures(
        out, "Language=ja\r\n",
        Pictures{QString(), QStringLiteral("ローマ字に変換します"), QStringLiteral("直前の変換を元に戻します")},
        [&](ProgramFixture& fixture) { return MorePictures(out, fixture); });
    // The English window at the width its longest status text needs, showing that text.
    ok = ConvertedProgramPictures(out, "Language=en\r\n",
                                  Pictures{QStringLiteral("-en"), QStringLiteral("Convert into romaji"),
                                           QStringLiteral("Choose the files to convert (or drag and drop them)")},
                                  [](ProgramFixture&) { return true; }) &&
         ok;
    ok = JobAndAboutPictures(out) && ok;
    return ok ? 0 : 1;
}
