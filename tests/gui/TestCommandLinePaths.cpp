// SPDX-License-Identifier: GPL-2.0-or-later
// Files and folders on the desktop program's command line ("Open with Sorakin"
// in a file manager): how the arguments become paths, that nothing changes
// before the user has started the job from the list of what would change, and
// that the paths are then converted exactly as a drop of them is.

#include <string>
#include <vector>

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CMessageBox.h"
#include "gui/CPreviewDialog.h"
#include "gui/CPreviewModel.h"
#include "gui/CommandLine.h"
#include "messages/UserInterface.h"

using namespace sorakin;
using namespace sorakin::guitest;
using Action = gui::CommandLine::Action;
using Strings = std::vector<std::string>;

Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(Action)

namespace {

// Tags off; the information window shown, so that its page fills.
const QByteArray kNoTagsInfoShown = "[main]\r\nConvTag=0\r\n[info]\r\nShow=1\r\n";

// What a job left behind, with the start folder's own path and the job's date
// taken out, so that two programs' results can be compared.
struct JobResult {
    std::vector<std::string> boxes;
    QStringList log;
    QStringList page;
    bool renamed = false;
};

QStringList WithoutFolder(QStringList lines, const std::string& folder) {
    lines.replaceInStrings(QFile::decodeName(QByteArray::fromStdString(folder)), QStringLiteral("<folder>"));
    return lines;
}

// Converts files/さくら.txt and a path that does not exist on a new program,
// handing them over as trigger does. Every box is recorded.
template <typename Trigger> JobResult RunJob(Trigger trigger) {
    JobResult result;
    auto fixture = StartProgram(kNoTagsInfoShown);
    gui::CMainWindow& window = fixture->Main();
    if (!QTest::qWaitForWindowExposed(&window)) {
        return result;
    }
    fixture->WriteFile("files/さくら.txt", "text");
    QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
    // Yes to the question, Ignore for the path that cannot be renamed.
    gui::CMessageBox::SetAnswerHandler([](const std::string&, messages::BoxButtons buttons) {
        return buttons == messages::BoxButtons::YesNo ? messages::BoxAnswer::Yes : messages::BoxAnswer::Ignore;
    });
    trigger(*fixture);
    if (!QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000)) {
        return result;
    }
    for (const auto& box : gui::CMessageBox::AskedBoxes()) {
        result.boxes.push_back(
            WithoutFolder({QString::fromStdString(box.text)}, fixture->Folder()).join(QString()).toStdString());
    }
    QFile log(QString::fromStdString(fixture->PathOf("sorakin.log")));
    if (log.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (!line.contains(QStringLiteral("-Date="))) {
                result.log.push_back(line);
            }
        }
    }
    result.log = WithoutFolder(result.log, fixture->Folder());
    result.page = WithoutFolder(fixture->PageLines(), fixture->Folder());
    result.renamed = fixture->Exists("files/sakura.txt") && !fixture->Exists("files/さくら.txt");
    return result;
}

} // namespace

class TestCommandLinePaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void argumentsBecomePaths_data() {
        QTest::addColumn<Strings>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Strings>("paths");
        QTest::addColumn<std::string>("unknown");
        const std::string none;
        QTest::newRow("no arguments") << Strings{} << Action::Run << Strings{} << none;
        QTest::newRow("relative, from the current folder")
            << Strings{"さくら.txt", "sub/dir"} << Action::Run << Strings{"/cur/さくら.txt", "/cur/sub/dir"} << none;
        QTest::newRow("absolute, kept; trailing slashes dropped")
            << Strings{"/music/アルバム/", "/"} << Action::Run << Strings{"/music/アルバム", "/"} << none;
        QTest::newRow("a missing file is still a path")
            << Strings{"/nowhere/ない.mp3"} << Action::Run << Strings{"/nowhere/ない.mp3"} << none;
        QTest::newRow("after --, options are paths")
            << Strings{"--", "--version", "-x"} << Action::Run << Strings{"/cur/--version", "/cur/-x"} << none;
        QTest::newRow("a lone dash is a path") << Strings{"-"} << Action::Run << Strings{"/cur/-"} << none;
        QTest::newRow("unknown option") << Strings{"a", "--frobnicate", "b"} << Action::Error << Strings{"/cur/a"}
                                        << std::string("--frobnicate");
        QTest::newRow("version") << Strings{"--version"} << Action::Version << Strings{} << none;
        QTest::newRow("help wins over version") << Strings{"--version", "-h"} << Action::Help << Strings{} << none;
    }

    void argumentsBecomePaths() {
        QFETCH(Strings, arguments);
        QFETCH(Action, action);
        QFETCH(Strings, paths);
        QFETCH(std::string, unknown);
        const gui::CommandLine line = gui::ParseCommandLine(arguments, "/cur");
        QCOMPARE(line.action, action);
        QCOMPARE(line.paths, paths);
        QCOMPARE(line.unknownOption, unknown);
    }

    // Looked at before Qt has taken its options, so they must not disturb it.
    void versionAndHelpAmongQtOptions_data() {
        QTest::addColumn<Strings>("arguments");
        QTest::addColumn<Action>("action");
        QTest::newRow("plain run with Qt options") << Strings{"-platform", "offscreen", "a.mp3"} << Action::Run;
        QTest::newRow("version after a Qt option") << Strings{"-platform", "offscreen", "--version"} << Action::Version;
        QTest::newRow("help among paths") << Strings{"a.mp3", "--help"} << Action::Help;
        QTest::newRow("a file named --help after --") << Strings{"--", "--help"} << Action::Run;
    }

    void versionAndHelpAmongQtOptions() {
        QFETCH(Strings, arguments);
        QFETCH(Action, action);
        QCOMPARE(gui::InformationWanted(arguments), action);
    }

    void pathsAreConvertedAsADropOfThemOnceStarted() {
        const JobResult dropped = RunJob([](ProgramFixture& fixture) {
            DropFiles(fixture.Main(), {fixture.PathOf("files/さくら.txt"), fixture.PathOf("missing/ない.txt")});
        });
        int listsShown = 0;
        gui::CPreviewDialog::SetAnswerHandler([&listsShown](gui::CPreviewDialog&) {
            ++listsShown;
            return true;
        });
        const JobResult given = RunJob([](ProgramFixture& fixture) {
            const gui::CommandLine line =
                gui::ParseCommandLine({"files/さくら.txt", "missing/ない.txt"}, fixture.Folder());
            fixture.Program().ConvertAtStart(line.paths);
        });
        gui::CPreviewDialog::SetAnswerHandler(nullptr);

        QVERIFY(dropped.renamed);
        QVERIFY(given.renamed);
        // A drop asks its question, naming the items; the paths given at the
        // start are shown as the list instead. Then the same box for the path
        // that is not there.
        QCOMPARE(listsShown, 1);
        QCOMPARE(dropped.boxes.size(), std::size_t{2});
        QCOMPARE(dropped.boxes.front(), std::string("ファイルを変換しますか？\n\nさくら.txt\nない.txt"));
        QCOMPARE(given.boxes.size(), std::size_t{1});
        QVERIFY2(given.boxes.back().find("<folder>/missing/ない.txt") != std::string::npos, given.boxes.back().c_str());
        QCOMPARE(given.boxes.back(), dropped.boxes.back());
        QVERIFY2(given.log.contains(QStringLiteral("No1-0-Path=<folder>/files/さくら.txt")),
                 qPrintable(given.log.join(QLatin1Char('\n'))));
        QCOMPARE(given.log, dropped.log);
        // The missing path is reported in the information window, the same way.
        QVERIFY2(given.page.join(QLatin1Char('\n')).contains(QStringLiteral("ない.txt")),
                 qPrintable(given.page.join(QLatin1Char('\n'))));
        QCOMPARE(given.page, dropped.page);
    }

    // Started with files, the window shows the list of what would change with
    // Cancel as its default button; Enter changes nothing, Start converts.
    void startedWithFilesChangesNothingUntilStarted_data() {
        QTest::addColumn<bool>("start");
        QTest::newRow("Enter: the default, Cancel") << false;
        QTest::newRow("Start clicked") << true;
    }

    void startedWithFilesChangesNothingUntilStarted() {
        QFETCH(bool, start);
        auto fixture = StartProgram(kNoTagsInfoShown);
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const Strings names{"さくら.txt", "うみ.txt", "sora.txt"};
        Strings paths;
        for (const std::string& name : names) {
            fixture->WriteFile("files/" + name, "text");
            paths.push_back(fixture->PathOf("files/" + name));
        }
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        bool seen = false;
        bool cancelIsDefault = false;
        bool startIsDefault = true;
        Strings listed;
        WhenModalAppears([&](QWidget* modal) {
            auto* dialog = qobject_cast<gui::CPreviewDialog*>(modal);
            if (dialog == nullptr) {
                return;
            }
            seen = true;
            cancelIsDefault = dialog->CancelButton().isDefault();
            startIsDefault = dialog->StartButton().isDefault();
            for (const conversion::PlannedItem& item : dialog->Model().Items()) {
                listed.push_back(item.oldName + " -> " + item.newName);
            }
            if (start) {
                dialog->StartButton().click();
            } else {
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        fixture->Program().ConvertAtStart(paths);
        QTRY_VERIFY(seen);
        QVERIFY(cancelIsDefault);
        QVERIFY(!startIsDefault);
        // The names that would change; sora.txt is final already.
        QCOMPARE(listed, (Strings{"さくら.txt -> sakura.txt", "うみ.txt -> umi.txt"}));
        // No question besides the list.
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        if (start) {
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(fixture->Exists("files/sakura.txt") && fixture->Exists("files/umi.txt"));
            QVERIFY(!fixture->Exists("files/さくら.txt") && !fixture->Exists("files/うみ.txt"));
        } else {
            QTRY_VERIFY(!window.IsJobRunning() && window.IsMainWindowEnabled());
            QTest::qWait(50);
            for (const std::string& name : names) {
                QVERIFY2(fixture->Exists("files/" + name), name.c_str());
            }
            QVERIFY(!fixture->Exists("files/sakura.txt") && !fixture->Exists("files/umi.txt"));
            QCOMPARE(fixture->LogInt("data", "No1-Count"), -12345);
        }
    }

    // A program that ends at its start (the restart after the dictionaries
    // were set up) leaves the paths alone: they are not half converted by it.
    void anEndedWindowConvertsNothing() {
        auto fixture = StartProgram(kNoTagsInfoShown);
        QVERIFY(QTest::qWaitForWindowExposed(&fixture->Main()));
        fixture->WriteFile("files/さくら.txt", "text");
        QVERIFY(fixture->Exit());
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        fixture->Program().ConvertAtStart({fixture->PathOf("files/さくら.txt")});
        QTest::qWait(200);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QVERIFY(fixture->Exists("files/さくら.txt"));
    }
};

SORAKIN_GUI_TEST(TestCommandLinePaths);

#include "TestCommandLinePaths.moc"
