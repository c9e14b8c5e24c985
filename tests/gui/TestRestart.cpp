// SPDX-License-Identifier: GPL-2.0-or-later
// The first start with dictionaries of its own: a fresh copy of the program is
// started in the start folder with the dictionary variables set, and this one
// writes its settings and ends without showing itself or its version line.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"

using namespace sorakin;
using namespace sorakin::guitest;

// Starts the program in a fixture folder that holds its own KAKASI dictionaries and checks which
// of two ways it takes. With the dictionary variables unset, it sets them, starts one further
// process and ends hidden; with the variables already naming those files, it starts nothing and
// shows its window. The tests link the system's dictionaries into the folder, call Start(), then
// look at StartedProcesses(), the ended signal and the window. Start() changes the environment of
// the test process itself, so init() saves and clears both variables and cleanup() puts them back.
class TestRestart : public QObject {
    Q_OBJECT

private:
    QByteArray m_kanwa;
    QByteArray m_itaiji;

    static bool LinkSystemDictionaries(const ProgramFixture& fixture) {
        // QFile::link creates no folders, so a file is written below share/kakasi before the links
        // are made there.
        fixture.WriteFile("share/kakasi/.keep", QByteArray());
        for (const char* name : {"kanwadict", "itaijidict"}) {
            const QString target = QStringLiteral("/usr/share/kakasi/") + QString::fromLatin1(name);
            const QString link = QString::fromStdString(fixture.PathOf(std::string("share/kakasi/") + name));
            // An existing name is not overwritten but gives false. A link to a missing target can
            // still succeed, so the tests look for the system's kanwadict first.
            if (!QFile::link(target, link)) {
                return false;
            }
        }
        return true;
    }

private Q_SLOTS:
    void init() {
        m_kanwa = qgetenv("KANWADICTPATH");
        m_itaiji = qgetenv("ITAIJIDICTPATH");
        qunsetenv("KANWADICTPATH");
        qunsetenv("ITAIJIDICTPATH");
    }

    // The variables must never outlive the folder they point into.
    void cleanup() {
        // qgetenv gives an empty array for an unset variable, so an empty saved value is put back
        // by unsetting.
        m_kanwa.isEmpty() ? qunsetenv("KANWADICTPATH") : qputenv("KANWADICTPATH", m_kanwa);
        m_itaiji.isEmpty() ? qunsetenv("ITAIJIDICTPATH") : qputenv("ITAIJIDICTPATH", m_itaiji);
    }

    void restartsAFreshInstanceAndEnds() {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/kakasi/kanwadict"))) {
            QSKIP("the system's KAKASI dictionaries are not installed");
        }
        ProgramFixture fixture("[info]\r\nShow=1\r\n");
        QVERIFY(LinkSystemDictionaries(fixture));
        QSignalSpy ended(&fixture.Main(), &gui::CMainWindow::ended);
        fixture.Start();

        const std::vector<StartedProcess> started = StartedProcesses();
        QCOMPARE(started.size(), 1u);
        // Canonical paths are compared because the same executable can be reached through symbolic
        // links.
        QCOMPARE(QFileInfo(started.front().program).canonicalFilePath(),
                 QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QCOMPARE(started.front().workingDirectory, QString::fromStdString(fixture.Folder()));
        QCOMPARE(qgetenv("KANWADICTPATH").toStdString(), fixture.PathOf("share/kakasi/kanwadict"));
        QCOMPARE(qgetenv("ITAIJIDICTPATH").toStdString(), fixture.PathOf("share/kakasi/itaijidict"));

        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!fixture.Main().isVisible());
        // Show went in as 1 and has to stay 1, although this instance ends without a visible
        // window.
        QCOMPARE(fixture.SettingsInt("info", "Show"), 1);
        QCOMPARE(fixture.SettingsInt("main", "ConvOption"), 1);
        QVERIFY(!fixture.PageLines().contains(QStringLiteral("Sorakin Ver.1.00")));
        QVERIFY(fixture.Exists("setenv.sh"));
    }

    void startsNormallyOnceTheVariablesNameItsDictionaries() {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/kakasi/kanwadict"))) {
            QSKIP("the system's KAKASI dictionaries are not installed");
        }
        ProgramFixture fixture("[info]\r\nShow=1\r\n");
        QVERIFY(LinkSystemDictionaries(fixture));
        qputenv("KANWADICTPATH", QByteArray::fromStdString(fixture.PathOf("share/kakasi/kanwadict")));
        qputenv("ITAIJIDICTPATH", QByteArray::fromStdString(fixture.PathOf("share/kakasi/itaijidict")));
        QSignalSpy ended(&fixture.Main(), &gui::CMainWindow::ended);
        fixture.Start();
        // Pending events run first, so that an end still waiting in the queue would be counted
        // below.
        QCoreApplication::processEvents();
        QVERIFY(StartedProcesses().empty());
        QCOMPARE(ended.count(), 0);
        QVERIFY(fixture.Main().isVisible());
        QCOMPARE(fixture.PageLines(), QStringList{QStringLiteral("Sorakin Ver.1.00")});
    }

    void mainWindowStaysHiddenWhenRestarting() {
        if (!QFileInfo::exists(QStringLiteral("/usr/share/kakasi/kanwadict"))) {
            QSKIP("the system's KAKASI dictionaries are not installed");
        }
        ProgramFixture fixture;
        QVERIFY(LinkSystemDictionaries(fixture));
        QSignalSpy ended(&fixture.Main(), &gui::CMainWindow::ended);
        fixture.Start();
        // Checked before and after the event loop has run: a window shown late, while the end is
        // pending, would fail the second check.
        QVERIFY(!fixture.Main().isVisible());
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!fixture.Main().isVisible());
        QCOMPARE(StartedProcesses().size(), 1u);
    }
};

SORAKIN_GUI_TEST(TestRestart);

#include "TestRestart.moc"
