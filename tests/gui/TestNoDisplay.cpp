// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program started where no window can be shown (a terminal without
// a display, an ssh session): one line and a status, never Qt's abort; a wrong
// option is answered before any display is looked for.

#include <cstdlib>
#include <string>
#include <vector>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "GuiTestRegistry.h"
#include "gui/CommandLine.h"

using namespace sorakin;
using Strings = std::vector<std::string>;

// Runs the built program as a child process with a bare environment and checks its exit status,
// its error line and its output; the last test calls the option helpers directly instead. Run
// builds the environment, starts the program in a temporary folder and returns an Ended, which the
// tests compare with their rows. Status 1 stands for no display, 2 for a wrong option and 0 for
// version or help. The metatype declaration lets a vector of strings serve as a column in the test
// tables.
Q_DECLARE_METATYPE(Strings)

namespace {

// The environment variable wins over the directory compiled in under the same name, so the tests
// can be pointed at another build without compiling again. decodeName turns the file system's
// bytes into a QString.
QString Program() {
    const char* dir = std::getenv("SORAKIN_BIN_DIR");
    return QFile::decodeName(dir != nullptr ? dir : SORAKIN_BIN_DIR) + QStringLiteral("/sorakin");
}

struct Ended {
    // No row expects -1, so a program that did not end within the time fails on status as well as
    // on its text.
    int status = -1;
    bool crashed = false;
    QString err;
    QString out;
};

// The built program with only the given variables (and PATH): no DISPLAY,
// no WAYLAND_DISPLAY, no QT_QPA_PLATFORM unless given.
Ended Run(const QStringList& arguments, const QStringList& variables, const QString& folder) {
    // Starts empty instead of as a copy of the test's own environment; otherwise a display set for
    // the test run would reach the child and it could open its window.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    // Home is the same temporary folder as the working directory, so a settings file written to
    // either place shows up in the check that the folder stayed empty.
    environment.insert(QStringLiteral("HOME"), folder);
    for (const QString& variable : variables) {
        // Splits at the first equals sign: "DISPLAY=:987" has it at 7, giving the name DISPLAY and
        // the value ":987". "DISPLAY=" gives an empty value, which is set but empty and not the
        // same as unset. Variables must contain the sign.
        const qsizetype equal = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(equal), variable.mid(equal + 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(Program(), arguments);
    Ended ended;
    // A program that cannot be started ends up here too, since waitForFinished also returns false
    // for that.
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Waits for the killed child to be gone before the QProcess is destroyed.
        process.waitForFinished();
        ended.err = QStringLiteral("(did not end)");
        return ended;
    }
    // CrashExit covers an end by a signal, which is how an abort inside Qt would show. The exit
    // code is meaningful only when this is false.
    ended.crashed = process.exitStatus() == QProcess::CrashExit;
    ended.status = process.exitCode();
    ended.err = QString::fromUtf8(process.readAllStandardError());
    ended.out = QString::fromUtf8(process.readAllStandardOutput());
    return ended;
}

} // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives arguments, variables, the expected status and how the error line must begin.
    // The reason after the prefix is left to saysWhy, so rows with different causes can share one
    // prefix.
    void endsWithALineAndAStatus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        const QString noDisplay = QStringLiteral("sorakin: cannot open a display: ");
        const QString unknown = QStringLiteral("sorakin: unknown option ");
        QTest::newRow("nothing set") << QStringList{} << QStringList{} << 1 << noDisplay;
        // Set but empty variables must lead to the same end as variables that are not there.
        QTest::newRow("empty DISPLAY and WAYLAND_DISPLAY")
            << QStringList{} << QStringList{QStringLiteral("DISPLAY="), QStringLiteral("WAYLAND_DISPLAY=")} << 1
            << noDisplay;
        QTest::newRow("files to convert") << QStringList{QStringLiteral("a.txt")} << QStringList{} << 1 << noDisplay;
        QTest::newRow("a display that does not answer")
            << QStringList{} << QStringList{QStringLiteral("DISPLAY=:987")} << 1 << noDisplay;
        QTest::newRow("xcb named by the environment")
            << QStringList{} << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << 1 << noDisplay;
        QTest::newRow("xcb named by -platform")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")} << QStringList{} << 1 << noDisplay;
        QTest::newRow("a platform that does not exist")
            << QStringList{QStringLiteral("--platform"), QStringLiteral("nosuchplatform")} << QStringList{} << 1
            << noDisplay;
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << QStringList{} << 2
                                        << unknown + QStringLiteral("--frobnicate");
        // "fusion" is the value of -style and must be skipped, so the option complained about is
        // "-x". The platform named here could not start either; status 2 instead of 1 proves that
        // options are looked at first.
        QTest::newRow("unknown option after Qt's own")
            << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-x")}
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} << 2 << unknown + QStringLiteral("-x");
        // With offscreen the program could start without a display, so the wrong option alone has
        // to stop it.
        QTest::newRow("unknown option with a platform that starts")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--bad")}
            << QStringList{} << 2 << unknown + QStringLiteral("--bad");
    }

    void endsWithALineAndAStatus() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, variables);
        QFETCH(int, status);
        QFETCH(QString, line);
        QTemporaryDir folder;
        // Without a usable folder the child would run somewhere else, and the check for leftovers
        // would say nothing.
        QVERIFY(folder.isValid());
        const Ended ended = Run(arguments, variables, folder.path());
        QVERIFY2(!ended.crashed, qPrintable(ended.err));
        QCOMPARE(ended.status, status);
        // Empty parts are dropped because the line ends in a newline. Exactly one must remain, so
        // a further message from Qt on the error stream fails the test.
        const QStringList lines = ended.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().startsWith(line), qPrintable(ended.err));
        QCOMPARE(ended.out, QString());
        // Nothing was made in the start folder (the current one).
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
    }

    // The line says why: what was missing, or what Qt found wrong.
    void saysWhy_data() {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing set") << QStringList{} << QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
        QTest::newRow("a display that does not answer")
            << QStringList{QStringLiteral("DISPLAY=:987")} << QStringLiteral("could not connect to display :987");
    }

    // Compares the whole error output and not just its start, so the reason, the hint about
    // sorakin-cli and the closing newline are all fixed.
    void saysWhy() {
        QFETCH(QStringList, variables);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const Ended ended = Run({}, variables, folder.path());
        QCOMPARE(ended.err, QStringLiteral("sorakin: cannot open a display: ") + reason +
                                QStringLiteral(" (sorakin-cli works without one)\n"));
    }

    void informationNeedsNoDisplay() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const Ended version = Run({QStringLiteral("--version")}, {}, folder.path());
        QCOMPARE(version.status, 0);
        // The child's output is compared with the text the same function gives inside the test, so
        // a new version or a new help line needs no change here.
        QCOMPARE(version.out.toStdString(), gui::VersionText());
        // A platform that cannot start without a display is named on purpose: help still has to be
        // printed, with status 0.
        const Ended help =
            Run({QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--help")}, {}, folder.path());
        QCOMPARE(help.status, 0);
        QCOMPARE(help.out.toStdString(), gui::HelpText());
    }

    // Qt's own options and their values are never taken for the program's.
    void qtOptionsAreLeftToQt_data() {
        QTest::addColumn<Strings>("arguments");
        QTest::addColumn<Strings>("kept");
        QTest::addColumn<std::string>("platform");
        QTest::newRow("none") << Strings{"a.mp3", "--"} << Strings{"a.mp3", "--"} << std::string();
        // The "-x" stands where the value of -style belongs, so it is taken with it and is not
        // left over as an option of the program.
        QTest::newRow("values taken with their option") << Strings{"-platform", "offscreen", "-style", "-x", "a.mp3"}
                                                        << Strings{"a.mp3"} << std::string("offscreen");
        // --reverse takes no value, so the "b" after it remains; treating it like -platform would
        // lose a file.
        QTest::newRow("two dashes as one")
            << Strings{"--platform", "xcb", "--reverse", "b"} << Strings{"b"} << std::string("xcb");
        // A value joined with an equals sign uses up no further argument, which is why --help at
        // the end survives.
        QTest::newRow("joined values and lone options")
            << Strings{"-style=fusion", "-qmljsdebugger=port:1", "-reverse", "-nograb", "--help"} << Strings{"--help"}
            << std::string();
        QTest::newRow("the last platform counts")
            << Strings{"-platform", "xcb", "-platform", "offscreen"} << Strings{} << std::string("offscreen");
        // When the value is missing at the end, the option is still removed and its value reads as
        // empty.
        QTest::newRow("an option without its value") << Strings{"c", "-platform"} << Strings{"c"} << std::string();
        QTest::newRow("the program's own options stay") << Strings{"--frobnicate", "-h", "--version"}
                                                        << Strings{"--frobnicate", "-h", "--version"} << std::string();
    }

    // Checks both helpers on the same arguments: one returns what is left for the program, the
    // other the value given to -platform.
    void qtOptionsAreLeftToQt() {
        QFETCH(Strings, arguments);
        QFETCH(Strings, kept);
        QFETCH(std::string, platform);
        QCOMPARE(gui::WithoutQtOptions(arguments), kept);
        QCOMPARE(gui::QtOptionValue(arguments, "-platform"), platform);
    }
};

SORAKIN_GUI_TEST(TestNoDisplay);

#include "TestNoDisplay.moc"
