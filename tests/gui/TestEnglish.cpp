// SPDX-License-Identifier: GPL-2.0-or-later
// The English interface: chosen by sorakin.ini's Language, it covers the
// menus, buttons, status help, titles, boxes, progress, the information
// window's lines and the help page; the restore log stays as it is, and the
// next program without the setting speaks Japanese again.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CLanguageSetup.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/Commands.h"
#include "gui/ShownDate.h"
#include "gui/WindowCatalogue.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Starts whole programs on settings text that selects English, drives them through menu commands,
// dropped files and box answers, and compares the texts that come out. Tests that need a program
// start their own, while the language choice and the date texts are checked by calling their
// functions directly. The answers to message boxes and the record of boxes asked are shared static
// state of CMessageBox, so an answer is set before the step that opens a box and the record is
// read afterwards. Jobs and boxes finish in the event loop, so results are read only after a wait.
const QByteArray kEnglish = "[main]\r\nLanguage=en\r\nConvTag=0\r\n[info]\r\nShow=1\r\n";

// Tests UTF-16 units and stops at the first one from 0x80 up; an empty text passes. It is stricter
// than HasJapanese: "…" (U+2026) fails here but passes there.
bool IsAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

// Kana, kanji and the full-width forms: what an English text never holds
// (its punctuation, such as "…", may be outside ASCII).
bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        // The first range runs from the CJK punctuation through kana to the common kanji, the
        // second holds the full-width and half-width forms. "年" (U+5E74) is found, "…" (U+2026) is
        // not.
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xff00 && c.unicode() <= 0xffef)) {
            return true;
        }
    }
    return false;
}

// Every text of the menu tree and its status help that is not in Latin letters.
void Untranslated(const QMenu* menu, QStringList& found) {
    // A submenu's title is the text of the action that carries it, so it is checked here before
    // the recursion goes into its entries. Texts are only appended to the list, which lets a
    // caller collect several menus in one.
    for (const QAction* action : menu->actions()) {
        if (!IsAscii(action->text())) {
            found << action->text();
        }
        if (!IsAscii(action->statusTip())) {
            found << action->statusTip();
        }
        if (action->menu() != nullptr) {
            Untranslated(action->menu(), found);
        }
    }
}

// Newer locale data writes some blanks as no-break spaces.
QString PlainBlanks(QString text) {
    // The text is taken by value, so the caller's string stays as it was. Only U+202F and U+00A0
    // become plain spaces; every other character still has to match exactly.
    return text.replace(QChar(0x202f), u' ').replace(QChar(0x00a0), u' ');
}

// Copies the texts in the order the boxes were asked: front() is the oldest in the record and
// back() the newest. The tests depend on that order.
std::vector<std::string> AskedTexts() {
    std::vector<std::string> texts;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data supplies the rows
// for the slot of the same name without the ending.
class TestEnglish : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTestsPinJapaneseAsTheDesktopLanguage() {
        // GuiTestMain sets LANGUAGE=ja, which Qt reads as the desktop's language.
        QCOMPARE(gui::CLanguageSetup::Choose(""), messages::UiLanguage::Japanese);
        // The setting wins over the desktop's language, and "EN" shows that its case does not
        // matter. An unknown "fr" gives the same answer here as an empty setting.
        QCOMPARE(gui::CLanguageSetup::Choose("en"), messages::UiLanguage::English);
        QCOMPARE(gui::CLanguageSetup::Choose("EN"), messages::UiLanguage::English);
        QCOMPARE(gui::CLanguageSetup::Choose("ja"), messages::UiLanguage::Japanese);
        QCOMPARE(gui::CLanguageSetup::Choose("fr"), messages::UiLanguage::Japanese);
    }

    void menusButtonsAndTitlesAreInEnglish() {
        auto fixture = StartProgram(kEnglish);
        gui::CMainWindow& window = fixture->Main();
        QStringList top;
        QStringList untranslated;
        for (QAction* action : window.menuBar()->actions()) {
            top << action->text();
            // Each entry of the menu bar has to open a menu, because Untranslated uses the pointer
            // it gets without a test.
            Untranslated(action->menu(), untranslated);
        }
        // The whole list is compared, so a menu added, removed or moved has to be changed here
        // too.
        QCOMPARE(top, (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Settings"),
                                   QStringLiteral("&Help")}));
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(u'|')));
        // The tab in an action's text separates the label from the shortcut shown at the right of
        // the menu, so both parts are checked at once.
        QCOMPARE(window.MenuAction(command::kOpen)->text(), QStringLiteral("&Open (Convert)...\tCtrl+O"));
        QCOMPARE(window.MenuAction(command::kRestore)->statusTip(), QStringLiteral("Undo the last conversion"));
        QCOMPARE(window.Button(command::kButtonOpen)->text(), QStringLiteral("&Open..."));
        QCOMPARE(window.Button(command::kButtonExit)->text(), QStringLiteral("E&xit"));
        QCOMPARE(fixture->Info().windowTitle(), QStringLiteral("Information Window"));
        QCOMPARE(fixture->Info().TabBar()->tabText(0), QStringLiteral("Messages"));
    }

    void aDropAsksShowsProgressAndLinesInEnglishAndTheLogStaysAsItIs() {
        auto fixture = StartProgram(kEnglish);
        gui::CMainWindow& window = fixture->Main();
        fixture->WriteFile("files/さくら.txt", QByteArray("text"));
        const std::string path = fixture->PathOf("files/さくら.txt");
        // The spy has to exist before the drop, since it counts only the signals sent after its
        // creation.
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        // Set before the drop, because the question comes up while the job runs and nobody is
        // there to answer it.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);

        DropFiles(window, {path});
        // The wait runs the event loop, which the job needs to get on. Both conditions count: the
        // signal has come once and the window no longer reports a running job. After 10 seconds
        // the test fails.
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));

        QCOMPARE(AskedTexts(), std::vector<std::string>{"Convert the files?\n\nさくら.txt"});
        QCOMPARE(window.StatusText(), QStringLiteral("Done"));
        const QStringList lines = fixture->PageLines();
        QVERIFY2(lines.contains(QStringLiteral("[Convert]") + QString::fromStdString(path)),
                 qPrintable(lines.join(u'|')));
        // The label is English but the file's own name stays Japanese, which is why these lines
        // are looked up whole and not passed to IsAscii.
        QVERIFY2(lines.contains(QStringLiteral("\tName: さくら.txt -> sakura.txt")), qPrintable(lines.join(u'|')));
        // The log is a file format: its keys and its date in Japanese form stay.
        QCOMPARE(fixture->LogText("data", "No1-0-Type"), std::string("FILE"));
        QVERIFY(QString::fromStdString(fixture->LogText("data", "No1-Date")).contains(QStringLiteral("年")));

        // The restore question, a line at a time.
        gui::CMessageBox::ResetTestHooks();
        // The reset comes first: it empties the record, so that the count of 1 below means the
        // restore question alone, and it cannot discard an answer that is set after it.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.MenuAction(command::kRestore)->trigger();
        // The box may open only after trigger() has returned, so the count is tried again while
        // events are served.
        QTRY_COMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        const QString question = QString::fromStdString(AskedTexts().front());
        QVERIFY2(question.startsWith(QStringLiteral("Undo the last conversion?\n\nConverted on: ")),
                 qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("\n\nPath: ") + QString::fromStdString(path)), qPrintable(question));
    }

    // The question counts the items it does not name; a rename that fails
    // gives the system's reason after the English texts.
    void aQuestionCountsTheRestAndAFailureGivesItsReasonInEnglish() {
        auto fixture = StartProgram(kEnglish);
        gui::CMainWindow& window = fixture->Main();
        std::vector<std::string> paths;
        for (const char* name : {"あ.txt", "い.txt", "う.txt", "え.txt", "お.txt"}) {
            fixture->WriteFile(std::string("files/") + name, QByteArray("text"));
            paths.push_back(fixture->PathOf(std::string("files/") + name));
        }
        // These two are never written to disk, so their renames must fail. They take the places 5
        // and 6 in the list, after the five files that exist.
        paths.push_back(fixture->PathOf("files/ない.txt"));
        paths.push_back(fixture->PathOf("files/ないも.txt"));
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        // One handler serves both kinds of box by their buttons: the Yes/No question gets Yes, and
        // a failure box gets Ignore so that the job goes on to the next file.
        gui::CMessageBox::SetAnswerHandler([](const std::string&, messages::BoxButtons buttons) {
            return buttons == messages::BoxButtons::YesNo ? messages::BoxAnswer::Yes : messages::BoxAnswer::Ignore;
        });

        DropFiles(window, paths);
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));

        // The system's text in English too, whatever the locale the program runs in.
        const std::string reason = " (No such file or directory)";
        const std::vector<std::string> asked = AskedTexts();
        // One question before the conversion and one box for each of the two files that do not
        // exist.
        QCOMPARE(asked.size(), std::size_t{3});
        // Seven items were dropped and the question names the first five, which leaves 7 - 5 = 2
        // to count.
        QCOMPARE(asked[0], std::string("Convert the files?\n\nあ.txt\nい.txt\nう.txt\nえ.txt\nお.txt\n… and 2 more"));
        // The box gives the full path of the source, here "ない.txt", while the page line checked
        // below gives the name it should have got, "nai.txt".
        QCOMPARE(asked[1], "Writing failed.\nPath: " + paths[5] + reason +
                               "\n\nCheck that the file or folder exists, is not in use, and is not read-only.");
        QVERIFY2(fixture->PageLines().contains(QString::fromStdString("[◆Error]Rename failed : nai.txt" + reason)),
                 qPrintable(fixture->PageLines().join(u'|')));
    }

    // The column names have to match the names in QFETCH, and the test runs once for each row.
    void datesAreInTheLanguagesOwnForm_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shown");
        // The rows show one moment in three forms: a 12-hour clock with AM, a 24-hour clock with a
        // padded hour, and the Japanese order with padded minutes and seconds.
        QTest::newRow("American English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("Monday, May 6, 2024 7:08:09 AM");
        QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                         << QStringLiteral("Monday, 6 May 2024 07:08:09");
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese) << QStringLiteral("2024年5月6日月曜日 7時08分09秒");
    }

    void datesAreInTheLanguagesOwnForm() {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        QCOMPARE(PlainBlanks(gui::ShownDate(platform::LocalTime{2024, 5, 6, 7, 8, 9}, locale)), shown);
        // The log's text has to be read back into a date and written anew: its "8分9秒" is not
        // padded, while even the Japanese row expects "08分09秒".
        QCOMPARE(PlainBlanks(QString::fromStdString(gui::ShownLogDate("2024年5月6日7時8分9秒", locale))), shown);
        // What is not a date the log wrote stays as it is; so does a day no calendar has.
        QCOMPARE(gui::ShownLogDate("damaged", locale), std::string("damaged"));
        // This text has the log's form but names 31 February. It must come back unchanged and not
        // roll over into March.
        QCOMPARE(gui::ShownLogDate("2024年2月31日7時8分9秒", locale), std::string("2024年2月31日7時8分9秒"));
    }

    void theRestoreQuestionShowsTheLogsDateInEnglish() {
        // Built by hand instead of with StartProgram, so that the log is on disk before Start()
        // runs.
        ProgramFixture fixture(kEnglish);
        fixture.WriteFile("sorakin.log", kLogWithEntry);
        fixture.Start();
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        fixture.Main().MenuAction(command::kRestore)->trigger();
        QTRY_COMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        const QString question = QString::fromStdString(AskedTexts().front());
        // The expected date is computed with the interface's own locale, because its exact form
        // depends on the locale data in use.
        const QString date = gui::ShownDate(platform::LocalTime{2024, 5, 6, 7, 8, 9},
                                            gui::CLanguageSetup::LocaleOf(messages::UiLanguage::English));
        QVERIFY2(question.startsWith(QStringLiteral("Undo the last conversion?\n\nConverted on: ") + date + u'\n'),
                 qPrintable(question));
        // Fixed pieces guard against a wrong date on both sides of the comparison above. "08:09"
        // leaves out the hour, which a locale may write as 7 or 07.
        QVERIFY2(date.contains(QStringLiteral("May")) && date.contains(QStringLiteral("2024")) &&
                     date.contains(QStringLiteral("08:09")),
                 qPrintable(date));
        QVERIFY2(!question.contains(QStringLiteral("年")), qPrintable(question));
        // The log keeps its own form.
        QCOMPARE(fixture.LogText("data", "No1-Date"), std::string("2024年5月6日7時8分9秒"));
    }

    void theVersionBoxAndTheHelpPageAreTheEnglishOnes() {
        auto fixture = StartProgram(kEnglish);
        // Both pages exist, so the address opened at the end shows which of them was chosen.
        fixture->WriteFile("help/help.html", QByteArray("<html lang=ja></html>"));
        fixture->WriteFile("help/help.en.html", QByteArray("<html lang=en></html>"));
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Ok);
        fixture->Main().MenuAction(command::kVersion)->trigger();
        QTRY_COMPARE(gui::CMessageBox::AskedBoxes().size(), 1u);
        const QString version = QString::fromStdString(AskedTexts().front());
        QVERIFY2(version.contains(QStringLiteral("\nStart folder : ") + QString::fromStdString(fixture->Folder())),
                 qPrintable(version));
        // The text contains the start folder, so this also needs the fixture's folder to have an
        // ASCII path.
        QVERIFY2(IsAscii(version), qPrintable(version));

        // The record is not reset here: the version box stays in it, and the help question is read
        // with back().
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        fixture->Main().MenuAction(command::kHelp)->trigger();
        QTRY_COMPARE(OpenedUrls().urls.size(), 1);
        QCOMPARE(AskedTexts().back(), std::string("Open the help?"));
        QCOMPARE(OpenedUrls().urls.front().toLocalFile(), QString::fromStdString(fixture->PathOf("help/help.en.html")));
    }

    void everyTemplateOfTheWindowHasItsEnglishText() {
        auto fixture = StartProgram(kEnglish);
        QStringList missing;
        for (const messages::CatalogueEntry& entry : gui::WindowCatalogue()) {
            // Translation goes through the translators installed in the application, so the
            // English program has to be alive during the loop. A text without a translation comes
            // back as it was.
            const QString english = QCoreApplication::translate(entry.context, entry.text);
            // A text is reported when it equals its source, still holds Japanese, or has another
            // number of percent signs. A source with %1 and %2 whose English keeps only %1 counts
            // 2 against 1 and is listed.
            if (english == QString::fromUtf8(entry.text) || HasJapanese(english) ||
                english.count(u'%') != QString::fromUtf8(entry.text).count(u'%')) {
                missing << QString::fromUtf8(entry.text);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'|')));
    }

    void theNextProgramWithoutTheSettingSpeaksJapaneseAgain() {
        { auto english = StartProgram(kEnglish); }
        // The inner block has destroyed the English program by now, so this one shows whether
        // anything of its language is left in the process.
        auto fixture = StartProgram(kShowInfo);
        QCOMPARE(fixture->Main().menuBar()->actions().front()->text(), QStringLiteral("ファイル(&F)"));
        QCOMPARE(fixture->Info().windowTitle(), QStringLiteral("情報ウィンドウ"));
        QCOMPARE(gui::CLanguageSetup::Current(), messages::UiLanguage::Japanese);
    }
};

// Enters the class in the test program's registry. The .moc file included after it holds the
// meta-object code that a Q_OBJECT class defined in a .cpp file needs.
SORAKIN_GUI_TEST(TestEnglish);

#include "TestEnglish.moc"
