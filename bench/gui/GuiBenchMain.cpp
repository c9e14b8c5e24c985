// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin_bench_gui: figure h. The whole desktop program on the offscreen
// platform with its information window shown; each list of paths is dropped on
// the main window as the desktop would drop it, and timed from the drop until
// the job has ended (status text, page lines and all).
//
// Usage: sorakin_bench_gui START_FOLDER LIST_FILE...   (one path per line)
// Prints per list: "drop <items> <seconds> <page lines> <blocks> <status text>",
// then "preview <rows> <seconds to open> <seconds to scroll to the end>".
// A failed write is answered Abort (a benchmark run has none; the program's
// box would wait for a user who is not there).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include "BenchClock.h"
#include "app/CApplication.h"
#include "gui/CDesktopProgram.h"
#include "gui/CMessageBox.h"
#include "gui/CMessagePageView.h"
#include "gui/CPreviewDialog.h"
#include "gui/CPreviewModel.h"
#include "gui/Commands.h"

#include <unistd.h>

namespace {

using sorakin::bench::BenchClock;
using sorakin::gui::CMainWindow;

std::vector<std::string> ReadList(const std::string& file) {
    std::vector<std::string> paths;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            paths.push_back(line);
        }
    }
    return paths;
}

// Lets the window thread run for a while (window shown, first paint).
void Settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A drag that enters the window and drops there, as the desktop sends it.
void Drop(QWidget& window, const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    urls.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    }
    mime.setUrls(urls);
    const QPointF where(40, 40);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

// The list before a conversion of kPreviewItems renamed items: from building
// the dialog to its first paint, then a scroll to the end painted.
constexpr std::size_t kPreviewItems = 100000;

void MeasurePreview(QWidget& owner) {
    std::vector<sorakin::conversion::PlannedItem> items;
    items.reserve(kPreviewItems);
    for (std::size_t i = 0; i < kPreviewItems; ++i) {
        sorakin::conversion::PlannedItem item;
        const std::string number = std::to_string(i);
        item.folder =
            "/home/user/音楽/アーティスト" + std::to_string(i / 1000) + "/アルバム" + std::to_string(i / 10) + "/";
        item.path = item.folder + number + " 曲名.mp3";
        item.oldName = number + " 曲名.mp3";
        item.kind = sorakin::conversion::PlanKind::Rename;
        item.newName = number + " kyokumei.mp3";
        items.push_back(std::move(item));
    }
    BenchClock clock;
    sorakin::gui::CPreviewDialog dialog(&owner, std::move(items));
    dialog.show();
    dialog.View().viewport()->repaint();
    QApplication::processEvents();
    const double open = clock.Seconds();
    clock.Restart();
    dialog.View().scrollToBottom();
    dialog.View().viewport()->repaint();
    QApplication::processEvents();
    const double scroll = clock.Seconds();
    std::printf("preview %zu %.6f %.6f\n", static_cast<std::size_t>(dialog.Model().rowCount()), open, scroll);
    std::fflush(stdout);
    dialog.reject();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: sorakin_bench_gui START_FOLDER LIST_FILE...\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Whatever goes wrong, the benchmark is not left waiting.
    alarm(900);
    QApplication application(argc, argv);
    int failureBoxes = 0;
    sorakin::gui::CMessageBox::SetAnswerHandler(
        [&failureBoxes](const std::string& text, sorakin::messages::BoxButtons buttons) {
            switch (buttons) {
            case sorakin::messages::BoxButtons::YesNo:
                return sorakin::messages::BoxAnswer::Yes;
            case sorakin::messages::BoxButtons::Ok:
                return sorakin::messages::BoxAnswer::Ok;
            case sorakin::messages::BoxButtons::AbortRetryIgnore:
            case sorakin::messages::BoxButtons::AbortRetryIgnoreDefaultIgnore:
                break;
            }
            ++failureBoxes;
            std::cerr << "failure box: " << text << '\n';
            return sorakin::messages::BoxAnswer::Abort;
        });
    sorakin::gui::CDesktopProgram::SetUpApplication(application);

    sorakin::gui::CDesktopProgram program(argv[1]);
    CMainWindow& window = program.MainWindow();
    program.Start();
    Settle(300);
    if (!program.MessagePage().IsVisible()) {
        std::cerr << "the information window's page is not shown\n";
        return 1;
    }
    // The converter's copies are loaded on first use; not part of a drop.
    program.App().converter.Convert(sorakin::text::ConversionMode::Romaji, "漢字");

    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::vector<std::string> paths = ReadList(argv[i]);
        QEventLoop loop;
        QObject::connect(&window, &CMainWindow::jobFinished, &loop, &QEventLoop::quit);
        const std::size_t linesBefore = program.MessagePage().Model().LineCount();
        BenchClock clock;
        Drop(window, paths);
        loop.exec();
        const double seconds = clock.Seconds();
        const std::size_t lines = program.MessagePage().Model().LineCount() - linesBefore;
        const int blocks = program.MessagePage().document()->blockCount();
        std::printf("drop %zu %.6f %zu %d %s\n", paths.size(), seconds, lines, blocks,
                    window.StatusText().toUtf8().constData());
        std::fflush(stdout);
        if (window.StatusText() != QString::fromUtf8("完了") || failureBoxes != 0) {
            status = 1;
        }
    }

    MeasurePreview(window);

    QEventLoop ending;
    QObject::connect(&window, &CMainWindow::ended, &ending, &QEventLoop::quit, Qt::QueuedConnection);
    window.OnCommand(sorakin::command::kExit);
    if (!window.HasEnded()) {
        ending.exec();
    }
    return status;
}
