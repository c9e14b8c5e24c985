// SPDX-License-Identifier: GPL-2.0-or-later
// The preview before a conversion and folders converted with what is inside
// them, from the window: the list shows what the job then does, with clash
// suffixes and the names that would be refused; cancelling changes nothing.
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CPreviewDialog.h"
#include "gui/CPreviewModel.h"
#include "gui/Commands.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Drops an album on the window with the preview turned on, and compares the list shown with what
// the job then does to disk and log. MakeAlbum lays out a tree with clashes and one name that
// grows too long; the preview's answer handler copies the rows and decides whether the job goes
// on. A second handler answers the box for the refused name. Both handlers are static hooks, so
// they are reset around each test. The last test uses the menu alone and reads the settings after
// exit.
const QByteArray kPreviewAndFolders = "[main]\r\nConvTag=0\r\nConvSubFolders=1\r\nDispPreviewDialog=1\r\n";

// 252 bytes that convert to 294: too long for a name.
std::string TooLongOnceConverted() {
    std::string name;
    // Each "東京" takes 6 bytes in UTF-8 and becomes the 7 letters "toukyou": 42 × 6 = 252 still
    // fits the file system's usual 255, 42 × 7 = 294 does not.
    for (int i = 0; i < 42; ++i) {
        name += "東京";
    }
    return name;
}

// An album with clashes in the album and in its disc folder.
std::string MakeAlbum(const ProgramFixture& fixture) {
    // sakura.txt and umi.txt already bear the converted names, so the kana files beside them must
    // take suffixes: "(2)" and "(3)" in the album, "(2)" in the disc folder.
    for (const char* file : {"アルバム/sakura.txt", "アルバム/さくら.txt", "アルバム/サクラ.txt",
                             "アルバム/ディスク/うみ.txt", "アルバム/ディスク/umi.txt"}) {
        fixture.WriteFile(std::string("files/") + file, QByteArray("text"));
    }
    fixture.WriteFile("files/アルバム/ディスク/" + TooLongOnceConverted(), QByteArray("long"));
    // A plain file holds the name the album would get, which pushes the folder to "arubamu(2)".
    fixture.WriteFile("files/arubamu", QByteArray("taken"));
    return fixture.PathOf("files/アルバム");
}

// One line of the preview reduced to what the test compares: full old path, new name and whether
// the item is refused.
struct Row {
    std::string path;
    std::string newName;
    bool refused;
    bool operator==(const Row&) const = default;
};

} // namespace

class TestPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { gui::CMessageBox::ResetTestHooks(); }
    // The handlers capture locals of the test by reference, so none may stay installed once the
    // test has returned.
    void cleanup() { gui::CPreviewDialog::SetAnswerHandler(nullptr); }

    void listShowsWhatTheJobThenDoes() {
        auto fixture = StartProgram(kPreviewAndFolders);
        gui::CMainWindow& window = fixture->Main();
        const std::string album = MakeAlbum(*fixture);
        const std::string disc = album + "/ディスク/";
        std::vector<Row> shown;
        QString count;
        QString refusedCell;
        // Runs in place of a user's answer: it copies what it needs while the dialog exists, and
        // returning true lets the job go ahead.
        gui::CPreviewDialog::SetAnswerHandler([&](gui::CPreviewDialog& dialog) {
            for (const conversion::PlannedItem& item : dialog.Model().Items()) {
                shown.push_back(
                    Row{item.folder + item.oldName, item.newName, item.kind == conversion::PlanKind::Refused});
            }
            count = dialog.CountText();
            // Rows count from zero, so 3 is the fourth row, the name that is too long. Its
            // new-name cell holds the error text.
            refusedCell = dialog.Model().data(dialog.Model().index(3, gui::CPreviewModel::kNewName)).toString();
            return true;
        });
        // The job meets the refused name too: the user leaves it out.
        gui::CMessageBox::SetAnswerHandler(
            [](const std::string&, messages::BoxButtons) { return messages::BoxAnswer::Ignore; });
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        QSignalSpy status(&window, &gui::CMainWindow::statusTextChanged);

        DropFiles(window, {album});
        // Waits for the signal and for the window to be idle, because the checks below read the
        // log and the final status text.
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));

        // Each folder's entries in byte order, a folder after what it holds.
        const std::vector<Row> expected{
            {album + "/さくら.txt", "sakura(2).txt", false}, {album + "/サクラ.txt", "sakura(3).txt", false},
            {disc + "うみ.txt", "umi(2).txt", false},        {disc + TooLongOnceConverted(), std::string(), true},
            {album + "/ディスク", "disuku", false},          {album, "arubamu(2)", false},
        };
        // The sizes are compared first, as the loop below indexes both lists with the same i.
        QCOMPARE(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(shown[i].path, expected[i].path);
            QCOMPARE(shown[i].refused, expected[i].refused);
            // The new name of a refused row is not compared: it is marked by its flag, and its
            // error text is checked separately.
            if (!expected[i].refused) {
                QCOMPARE(shown[i].newName, expected[i].newName);
            }
        }
        QCOMPARE(count, QStringLiteral("変換される項目：5 件　変換できない項目：1 件"));
        QVERIFY2(refusedCell.startsWith(QStringLiteral("[◆エラー]名前が長すぎます : ")), qPrintable(refusedCell));

        // The job's records are the list's renames, in the list's order.
        QCOMPARE(fixture->LogInt("info", "nIndex"), 1);
        QCOMPARE(fixture->LogInt("data", "No1-Count"), 5);
        // Advances only for rows that were renamed, so the refused fourth row leaves no gap: the
        // disc folder, fifth in the list, is record 3.
        int record = 0;
        for (const Row& row : shown) {
            if (row.refused) {
                continue;
            }
            const std::string prefix = "No1-" + std::to_string(record++) + "-";
            QCOMPARE(fixture->LogText("data", prefix + "Path"), row.path);
            QCOMPARE(fixture->LogText("data", prefix + "Data"), row.newName);
        }
        // The path exists only if the file, its folder and the album were all renamed, with the
        // contents going before their folder.
        QVERIFY(fixture->Exists("files/arubamu(2)/disuku/umi(2).txt"));
        QVERIFY(fixture->Exists("files/arubamu(2)/sakura(3).txt"));
        // No question box besides the list: only the refused name's.
        QCOMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        // The status bar counts against the whole tree: eight items.
        QVERIFY(!status.isEmpty());
        // Eight is the whole tree: three files in the album, the disc folder, its three files and
        // the album itself. Names that need no change and the refused one count as well.
        for (const QList<QVariant>& arguments : status) {
            const QString text = arguments.front().toString();
            QVERIFY2(text.endsWith(QStringLiteral(" / 8 )...")) || text == QStringLiteral("完了"), qPrintable(text));
        }
        QCOMPARE(window.StatusText(), QStringLiteral("完了"));
    }

    void cancelChangesNothing() {
        auto fixture = StartProgram(kPreviewAndFolders);
        gui::CMainWindow& window = fixture->Main();
        const std::string album = MakeAlbum(*fixture);
        int asked = 0;
        // Returning false is the cancel. The counter shows that the list really was asked, so an
        // untouched disk is not due to a drop that did nothing.
        gui::CPreviewDialog::SetAnswerHandler([&](gui::CPreviewDialog&) {
            ++asked;
            return false;
        });
        DropFiles(window, {album});
        QTRY_COMPARE(asked, 1);
        QTest::qWait(100);
        QVERIFY(!window.IsJobRunning());
        QVERIFY(fixture->Exists("files/アルバム/さくら.txt"));
        // The third argument is the value for a missing key, so a log that was not written reads
        // as 0.
        QCOMPARE(fixture->LogInt("info", "nIndex", 0), 0);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
    }

    void optionsTurnedOnInTheMenuAreSaved() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        window.MenuAction(command::kConvertSubFolders)->trigger();
        window.MenuAction(command::kPreviewBeforeJob)->trigger();
        QVERIFY(window.IsMenuChecked(command::kConvertSubFolders));
        // The settings are read only after Exit(), which has to write them first.
        QVERIFY(fixture->Exit());
        QCOMPARE(fixture->SettingsInt("main", "ConvSubFolders"), 1);
        QCOMPARE(fixture->SettingsInt("main", "DispPreviewDialog"), 1);
    }
};

SORAKIN_GUI_TEST(TestPreview);

#include "TestPreview.moc"
