// SPDX-License-Identifier: GPL-2.0-or-later
// What the desktop cannot open (no browser, no default application, no mail
// program): a box names the file or address and says what to do instead; the
// table notice only once an editor has the table; the help found where the
// program is installed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/SavedEnvironment.h"

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CDesktopLauncher.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CWindowCommands.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

using Commands = gui::CWindowCommands;

// Turns a path held as bytes into a QString by Qt's rule for file names, so that it can be
// compared with the URLs and paths that Qt builds.
QString Local(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Every box is answered: Yes to a question, Ok to a notice.
void AnswerEveryBox() {
    // Whatever buttons a box has, other than Ok alone, the answer is Yes. The handler stays in
    // place until cleanup() resets the hooks.
    gui::CMessageBox::SetAnswerHandler([](const std::string&, messages::BoxButtons buttons) {
        return buttons == messages::BoxButtons::Ok ? messages::BoxAnswer::Ok : messages::BoxAnswer::Yes;
    });
}

// The texts in the order in which the boxes were asked, so that one comparison checks their
// number, order and wording.
std::vector<std::string> AskedTexts() {
    std::vector<std::string> texts;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

// A file that is missing or cannot be opened gives an empty array and no failure, which lets a
// test poll for a file that another process has yet to write.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The wording expected of a failure box: what failed, the file or address, and the advice, with an
// empty line between each two.
std::string NotOpenedBox(const char* what, const std::string& target, const std::string& advice) {
    return std::string(what) + "\n\n" + target + "\n\n" + advice;
}

// The desktop as it is without a browser or default applications: every
// open fails. The URLs asked for are kept.
class DesktopThatOpensNothing {
public:
    explicit DesktopThatOpensNothing(bool opens = false) {
        gui::CDesktopLauncher::SetOpener([this, opens](const QUrl& url) {
            asked.push_back(url);
            return opens;
        });
    }
    // Takes the opener away before the pointer in it goes stale, also when a failed check leaves
    // the test early.
    ~DesktopThatOpensNothing() { gui::CDesktopLauncher::SetOpener({}); }
    // A copy's destructor would remove the opener while the first object still needs it, and the
    // opener would go on filling the first object's list.
    DesktopThatOpensNothing(const DesktopThatOpensNothing&) = delete;
    DesktopThatOpensNothing& operator=(const DesktopThatOpensNothing&) = delete;

    // Filled by the opener, one entry for each request, so a comparison with a list of one also
    // shows that nothing was asked for twice.
    QList<QUrl> asked;
};

} // namespace

class TestDesktopFailures : public QObject {
    Q_OBJECT

private:
    // Holds <prefix>/bin, the folder taken for the program's: empty unless a
    // test puts the help there.
    QTemporaryDir m_root;

    // A folder below the temporary one, so that it can be deleted and made again for each row
    // while m_root itself stays.
    QDir Prefix() const { return QDir(m_root.filePath(QStringLiteral("usr"))); }

private Q_SLOTS:
    void init() {
        QVERIFY(m_root.isValid());
        QDir prefix = Prefix();
        // Removes the help an earlier row has put there, which would otherwise be found by the
        // next. For the first row there is no such folder yet, and removeRecursively() returns
        // true for that as well.
        QVERIFY(prefix.removeRecursively());
        QVERIFY(prefix.mkpath(QStringLiteral("bin")));
        // With the program's folder set to an empty one, a help file that happens to lie near the
        // test executable cannot change the result.
        gui::CWindowCommands::SetProgramFolder(QFile::encodeName(prefix.filePath(QStringLiteral("bin"))).toStdString());
    }

    void cleanup() {
        // An empty folder name takes back the one set by init() or by the test, so that it does
        // not reach the tests of other classes.
        gui::CWindowCommands::SetProgramFolder(std::string());
        gui::CDesktopLauncher::SetOpener({});
        gui::CMessageBox::ResetTestHooks();
    }

    void documentThatCannotBeOpenedIsNamedWithWhatToDo_data() {
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<bool>("asksFirst");
        QTest::addColumn<QString>("relativeFile");
        // The help commands ask a question before they open anything, so their rows expect two
        // boxes; the log and the tables expect only the failure box.
        QTest::newRow("help button") << command::kButtonHelp << true << QStringLiteral("help/help.html");
        QTest::newRow("help key") << command::kAccelHelp << true << QStringLiteral("help/help.html");
        QTest::newRow("log") << command::kShowLog << false << QStringLiteral("sorakin.log");
        QTest::newRow("before table") << command::kEditBeforeTable << false << QStringLiteral("ConvBefore.txt");
        QTest::newRow("after table") << command::kEditAfterTable << false << QStringLiteral("ConvAfter.txt");
        QTest::newRow("filename table") << command::kEditFilenameTable << false << QStringLiteral("ConvFilename.txt");
    }

    void documentThatCannotBeOpenedIsNamedWithWhatToDo() {
        QFETCH(command::Command, command);
        QFETCH(bool, asksFirst);
        QFETCH(QString, relativeFile);
        auto fixture = StartProgram();
        DesktopThatOpensNothing desktop;
        AnswerEveryBox();

        fixture->Main().OnCommand(command);

        // The help is nowhere: the box names the start folder's path.
        const std::string path = fixture->PathOf(relativeFile.toStdString());
        // Exactly one attempt: after the failure, no second place or program is tried.
        QCOMPARE(desktop.asked, QList<QUrl>{QUrl::fromLocalFile(Local(path))});
        std::vector<std::string> expected;
        if (asksFirst) {
            expected.emplace_back(Commands::kHelpQuestion);
        }
        expected.push_back(NotOpenedBox(Commands::kFileNotOpened, path, Commands::kFileAdvice));
        QCOMPARE(AskedTexts(), expected);
        QCOMPARE(gui::CMessageBox::AskedBoxes().back().buttons, messages::BoxButtons::Ok);
        // The window must be usable again once the box has been answered.
        QVERIFY(fixture->Main().IsMainWindowEnabled());
    }

    void webPageAndMailThatCannotBeOpenedNameTheAddress_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QStringList>("boxes");
        // Names both addresses, so the rows that use it also show that each command picks its own.
        const QByteArray own = "[author]\r\nWebPage=https://example.net/sorakin\r\nMail=me@example.net\r\n";
        const auto box = [](const char* what, const char* target, const char* advice) {
            return QString::fromStdString(NotOpenedBox(what, target, advice));
        };
        // A section naming one address alone.
        QTest::newRow("web page") << QByteArray("[author]\r\nWebPage=https://sorakin.example.net/\r\n")
                                  << command::kWebPage << QUrl(QStringLiteral("https://sorakin.example.net/"))
                                  << QStringList{box(Commands::kWebPageNotOpened, "https://sorakin.example.net/",
                                                     Commands::kWebPageAdvice)};
        QTest::newRow("own web page") << own << command::kWebPage << QUrl(QStringLiteral("https://example.net/sorakin"))
                                      << QStringList{box(Commands::kWebPageNotOpened, "https://example.net/sorakin",
                                                         Commands::kWebPageAdvice)};
        // The opener is given a mailto: URL, but the box shows the bare address, which the user
        // can copy into a mail program.
        QTest::newRow("mail") << QByteArray("[author]\r\nMail=sorakin@example.net\r\n") << command::kSendMail
                              << QUrl(QStringLiteral("mailto:sorakin@example.net"))
                              << QStringList{
                                     QString::fromUtf8(Commands::kMailQuestion),
                                     box(Commands::kMailNotStarted, "sorakin@example.net", Commands::kMailAdvice)};
        QTest::newRow("own mail") << own << command::kSendMail << QUrl(QStringLiteral("mailto:me@example.net"))
                                  << QStringList{
                                         QString::fromUtf8(Commands::kMailQuestion),
                                         box(Commands::kMailNotStarted, "me@example.net", Commands::kMailAdvice)};
    }

    void webPageAndMailThatCannotBeOpenedNameTheAddress() {
        QFETCH(QByteArray, settings);
        QFETCH(command::Command, command);
        QFETCH(QUrl, url);
        QFETCH(QStringList, boxes);
        auto fixture = StartProgram(settings);
        DesktopThatOpensNothing desktop;
        AnswerEveryBox();

        fixture->Main().OnCommand(command);

        QCOMPARE(desktop.asked, QList<QUrl>{url});
        QStringList asked;
        // Converted so that both sides are string lists, which QCOMPARE can compare and print.
        for (const std::string& text : AskedTexts()) {
            asked << QString::fromStdString(text);
        }
        QCOMPARE(asked, boxes);
        QCOMPARE(gui::CMessageBox::AskedBoxes().back().buttons, messages::BoxButtons::Ok);
    }

    // The desktop's real opener, a stand-in xdg-open on PATH: one that starts
    // and then fails gives the same box once it has ended, without holding
    // the window up meanwhile; one that is not there gives it at once.
    void failingOpenerGivesTheBox_data() {
        QTest::addColumn<bool>("onPath");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<bool>("box");
        QTest::newRow("exits 3 (no method available)") << true << 3 << true;
        QTest::newRow("exits 0") << true << 0 << false;
        // There is no script in this row, so its exit status is not used.
        QTest::newRow("not on PATH") << false << 0 << true;
    }

    void failingOpenerGivesTheBox() {
        QFETCH(bool, onPath);
        QFETCH(int, exitStatus);
        QFETCH(bool, box);
        auto fixture = StartProgram();
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString called = bin.filePath(QStringLiteral("called"));
        if (onPath) {
            QFile script(bin.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script writes its arguments to the file "called", one on each line, and then
            // ends with the wanted status. The file thus shows that the opener ran and what it was
            // given. Only %1 and %2 are filled in by arg(); the %s is left for the shell's printf.
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                             .arg(called)
                             .arg(exitStatus)
                             .toUtf8());
            // Closed before it is run, so that the whole text is on disk. It also has to be made
            // executable, or the search along PATH would not take it.
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // Has to be made before PATH is changed, since it is there to keep the old value.
        const test::SavedEnvironment savedPath({"PATH"});
        // PATH now holds this one folder, so an xdg-open installed on the machine cannot be
        // started by mistake. The script still runs, because it names its shell by a full path.
        qputenv("PATH", QFile::encodeName(bin.path()));
        gui::CDesktopLauncher::SetOpener({});
        AnswerEveryBox();

        fixture->Main().OnCommand(command::kShowLog);

        const std::string path = fixture->PathOf("sorakin.log");
        const std::vector<std::string> expected{NotOpenedBox(Commands::kFileNotOpened, path, Commands::kFileAdvice)};
        if (!onPath) {
            // Compared at once and without polling: no process was started whose end would have to
            // be awaited.
            QCOMPARE(AskedTexts(), expected);
            return;
        }
        // The command has returned while the opener runs: no box yet.
        QVERIFY(AskedTexts().empty());
        // The opener was given the file's path.
        QTRY_COMPARE(FileBytes(called), QFile::encodeName(Local(path)) + "\n");
        if (box) {
            QTRY_COMPARE(AskedTexts(), expected);
            QCOMPARE(gui::CMessageBox::AskedBoxes().back().buttons, messages::BoxButtons::Ok);
        } else {
            // A box that must not come cannot be polled for, so the test gives a late one some
            // time to appear before it checks.
            QTest::qWait(300);
            QVERIFY(AskedTexts().empty());
        }
    }

    void tableNoticeOnlyWhenTheEditorStarted_data() {
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        for (const auto& [command, file] : std::vector<std::pair<command::Command, QString>>{
                 {command::kEditBeforeTable, QStringLiteral("ConvBefore.txt")},
                 {command::kEditAfterTable, QStringLiteral("ConvAfter.txt")},
                 {command::kEditFilenameTable, QStringLiteral("ConvFilename.txt")}}) {
            // Each table is tested with an editor that starts and with one that does not, and the
            // row's name says which.
            QTest::addRow("%s opened", qPrintable(file)) << command << file << true;
            QTest::addRow("%s not opened", qPrintable(file)) << command << file << false;
        }
    }

    void tableNoticeOnlyWhenTheEditorStarted() {
        QFETCH(command::Command, command);
        QFETCH(QString, file);
        QFETCH(bool, opens);
        auto fixture = StartProgram();
        DesktopThatOpensNothing desktop(opens);
        AnswerEveryBox();

        fixture->Main().OnCommand(command);

        const std::string path = fixture->PathOf(file.toStdString());
        QCOMPARE(desktop.asked, QList<QUrl>{QUrl::fromLocalFile(Local(path))});
        const std::vector<std::string> asked = AskedTexts();
        // Just one box in either case: the notice and the failure box exclude each other.
        QCOMPARE(asked.size(), 1u);
        if (opens) {
            QCOMPARE(asked.front(), std::string(Commands::kTableNotice));
        } else {
            QCOMPARE(asked.front(), NotOpenedBox(Commands::kFileNotOpened, path, Commands::kFileAdvice));
        }
    }

    void helpIsFoundWhereTheProgramIsInstalled_data() {
        QTest::addColumn<bool>("inStartFolder");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<bool>("opensStartFolders");
        // Paths below the prefix; programFolder is where the executable is.
        QTest::newRow("beside the program")
            << false << QStringLiteral("bin") << QStringLiteral("bin/help/help.html") << false;
        QTest::newRow("share beside bin")
            << false << QStringLiteral("bin") << QStringLiteral("share/sorakin-help/help.html") << false;
        // The program's folder is two levels below the prefix here, not one as with bin, yet the
        // same help file has to be found.
        QTest::newRow("installed in lib/sorakin")
            << false << QStringLiteral("lib/sorakin") << QStringLiteral("share/sorakin-help/help.html") << false;
        // Where the help was installed before, the folder a user's start folder may be.
        QTest::newRow("not in a start folder's place")
            << false << QStringLiteral("bin") << QStringLiteral("share/sorakin/help/help.html") << true;
        QTest::newRow("start folder first")
            << true << QStringLiteral("bin") << QStringLiteral("bin/help/help.html") << true;
        QTest::newRow("other places are not searched")
            << false << QStringLiteral("bin") << QStringLiteral("doc/help/help.html") << true;
        QTest::newRow("a folder is not the help")
            << false << QStringLiteral("bin") << QStringLiteral("bin/help/help.html/index.html") << true;
    }

    void helpIsFoundWhereTheProgramIsInstalled() {
        QFETCH(bool, inStartFolder);
        QFETCH(QString, programFolder);
        QFETCH(QString, helpFile);
        QFETCH(bool, opensStartFolders);
        const QDir root = Prefix();
        QVERIFY(root.mkpath(programFolder));
        // Makes the folder that is to hold the file. In the last row this creates a folder named
        // help.html, with the file inside it.
        QVERIFY(root.mkpath(QFileInfo(root.filePath(helpFile)).path()));
        QFile help(root.filePath(helpFile));
        // An empty file is enough, since the test looks only at which path is opened.
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        gui::CWindowCommands::SetProgramFolder(QFile::encodeName(root.filePath(programFolder)).toStdString());

        // Built by hand, not with StartProgram(), so that the start folder can be given its own
        // help before Start().
        ProgramFixture fixture;
        if (inStartFolder) {
            fixture.WriteFile("help/help.html", QByteArray("<html></html>"));
        }
        fixture.Start();
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        fixture.Main().OnCommand(command::kHelp);

        // The start folder's path is expected in two cases: when the help is there, and when it
        // was found nowhere, where the path is used although no such file exists.
        const QString expected = opensStartFolders ? Local(fixture.PathOf("help/help.html")) : root.filePath(helpFile);
        QCOMPARE(OpenedUrls().urls, QList<QUrl>{QUrl::fromLocalFile(expected)});
        // The question alone: opening succeeded, so no failure box follows it.
        QCOMPARE(AskedTexts(), std::vector<std::string>{Commands::kHelpQuestion});
    }
};

SORAKIN_GUI_TEST(TestDesktopFailures);

#include "TestDesktopFailures.moc"
