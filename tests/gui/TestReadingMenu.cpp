// SPDX-License-Identifier: GPL-2.0-or-later
// The reading engine and the romaji style in the Settings menu: each choice
// is a set of radio items of its own and the particles a check mark; choosing
// an item sets the options the next job is given, the marks show the options
// loaded from sorakin.ini, the choice is written back at exit, the list
// before a job uses it, and during a job the items change nothing.
#include <span>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "app/CApplication.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"
#include "gui/CPreviewDialog.h"
#include "gui/CPreviewModel.h"
#include "gui/Commands.h"
#include "gui/ReadingMarks.h"
#include "ini/Profile.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

using Commands = QList<command::Command>;
using reading::LetterCase;
using reading::RomajiStyle;
using reading::WordSpacing;
using text::ReadingEngine;

// Drives the reading items of the Settings menu and compares three things that must agree: the
// marks, the live options and the keys in sorakin.ini. Choice builds an expected value, Marked
// lists the items that are on, Describe words a failed comparison and SavedText reads a key back
// from disk. Settings text given to StartProgram sets the starting choice, triggering a menu
// action changes it, and Exit() writes it out. Two further tests drop a file to see the choice at
// work in the preview and in a job, and the last reads the menu's texts.
text::ReadingChoice Choice(ReadingEngine engine, RomajiStyle style, LetterCase letterCase, WordSpacing spacing,
                           bool particles) {
    // Begins as the default choice and then replaces the engine and the four romaji options, in
    // the order in which RomajiOptions declares them.
    text::ReadingChoice choice;
    choice.engine = engine;
    choice.romaji = reading::RomajiOptions{style, letterCase, spacing, particles};
    return choice;
}

// A choice with nothing set, the state the program must be back in after each default item has
// been triggered.
const text::ReadingChoice kDefault;

// Every choice of radio items the reading has, in the menu's order.
const std::array<std::span<const command::Command>, 4> kChoices{gui::kReadingEngineItems, gui::kRomajiStyleItems,
                                                                gui::kLetterCaseItems, gui::kSpacingItems};

// The reading's items whose marks are on.
Commands Marked(const gui::CMainWindow& window) {
    // Filled in the order of kReadingItems, not in the order of choosing, so expected lists must
    // keep menu order: engine, style, case, spacing, particles.
    Commands marked;
    for (command::Command item : gui::kReadingItems) {
        if (window.IsMenuChecked(item)) {
            marked << item;
        }
    }
    return marked;
}

// Gives one line of names for a failure message, such as "mecab hepburn title words 1", because a
// bare comparison would not say which part differs.
QString Describe(const text::ReadingChoice& choice) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(QString::fromUtf8(text::ReadingEngineName(choice.engine)))
        .arg(QString::fromUtf8(reading::RomajiStyleName(choice.romaji.style)))
        .arg(QString::fromUtf8(reading::LetterCaseName(choice.romaji.letterCase)))
        .arg(QString::fromUtf8(reading::WordSpacingName(choice.romaji.spacing)))
        .arg(choice.romaji.particlesAsSpoken ? 1 : 0);
}

std::string SavedText(const ProgramFixture& fixture, const char* key) {
    ini::ForgetProfile(fixture.PathOf("sorakin.ini"));
    // "(missing)" is returned when the key is not in the file, which keeps an absent key apart
    // from one saved with a value.
    return ini::GetProfileString(fixture.PathOf("sorakin.ini"), "main", key, "(missing)");
}

} // namespace

// Qt Test stores table cells as QVariant, so both types must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(text::ReadingChoice)
Q_DECLARE_METATYPE(Commands)

class TestReadingMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Clears the hooks and the boxes recorded by an earlier test, since they are static and
    // outlive the fixture.
    void init() { gui::CMessageBox::ResetTestHooks(); }
    // The preview handler holds references to locals of the test that set it, and must go before
    // those are used again.
    void cleanup() { gui::CPreviewDialog::SetAnswerHandler(nullptr); }

    // Walks the four choices and checks that no two share an action group. In a shared exclusive
    // group, picking a style would clear the mark of the engine.
    void eachChoiceIsARadioSetOfItsOwnAndTheParticlesAMark() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        QList<const QActionGroup*> groups;
        for (std::span<const command::Command> choice : kChoices) {
            // The group is taken from the first item; comparing its full list of actions below
            // shows that the others belong to it and that no stranger does.
            const QActionGroup* group = window.MenuAction(choice.front())->actionGroup();
            QVERIFY(group != nullptr);
            QVERIFY(group->isExclusive());
            QList<QAction*> items;
            for (command::Command item : choice) {
                items << window.MenuAction(item);
            }
            QCOMPARE(group->actions(), items);
            // Groups met so far are kept in a list, so a choice that reuses an earlier group is
            // caught whichever one it was.
            QVERIFY(!groups.contains(group));
            groups << group;
        }
        QAction* particles = window.MenuAction(command::kParticlesAsSpoken);
        QVERIFY(particles->isCheckable());
        // Outside a group a checkable action can be turned off again by a second trigger, which a
        // radio item cannot.
        QVERIFY(particles->actionGroup() == nullptr);
        // The mode keeps its own pair.
        QCOMPARE(window.MenuAction(command::kRomaji)->actionGroup()->actions().size(), 2);
    }

    void marksShowTheLoadedChoice_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<Commands>("marked");
        // With no settings at all, one item of each choice is still marked and the particles are
        // off.
        QTest::newRow("no file: KAKASI as it writes") << QByteArray()
                                                      << Commands{command::kReadingKakasi, command::kRomajiKakasi,
                                                                  command::kCaseAsWritten, command::kSpacingAsSplit};
        // None of the five keys has its default value, so a key that is not read shows up as a
        // wrong mark.
        QTest::newRow("every key changed")
            << QByteArray("[main]\r\nReadingEngine=mecab\r\nRomajiStyle=hepburn-macron\r\nRomajiCase=title\r\n"
                          "RomajiSpacing=none\r\nRomajiParticles=1\r\n")
            << Commands{command::kReadingMecab, command::kRomajiHepburnMacron, command::kCaseTitle,
                        command::kSpacingNone, command::kParticlesAsSpoken};
        // ReadingEngine is left out of the file, and KAKASI must be marked for it while the three
        // given keys take effect.
        QTest::newRow("wapuro, lower case, words")
            << QByteArray("[main]\r\nRomajiStyle=wapuro\r\nRomajiCase=lower\r\nRomajiSpacing=words\r\n")
            << Commands{command::kReadingKakasi, command::kRomajiWapuro, command::kCaseLower, command::kSpacingWords};
        // The values given are not among those the program knows, and the spacing key is absent;
        // both cases must end at the default mark.
        QTest::newRow("unknown values give the defaults")
            << QByteArray("[main]\r\nReadingEngine=juman\r\nRomajiStyle=kunrei\r\nRomajiCase=upper\r\n")
            << Commands{command::kReadingKakasi, command::kRomajiKakasi, command::kCaseAsWritten,
                        command::kSpacingAsSplit};
    }

    void marksShowTheLoadedChoice() {
        QFETCH(QByteArray, settings);
        QFETCH(Commands, marked);
        auto fixture = StartProgram(settings);
        // Compares whole lists, so a second mark within one choice fails as surely as a missing
        // one.
        QCOMPARE(Marked(fixture->Main()), marked);
        // Showing the marks leaves the loaded options as they were.
        QVERIFY(fixture->Program().App().options == fixture->Program().App().settings.LoadedOptions());
    }

    // Each row names a starting file, the item to trigger and the complete choice expected
    // afterwards. Giving the complete choice also catches an item that changes something beside
    // its own part.
    void choosingAnItemSetsTheOptionsAndTheMarks_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<command::Command>("item");
        QTest::addColumn<text::ReadingChoice>("expected");
        const QByteArray none;
        // Every part differs from its default, so going back to one default can be told apart from
        // resetting them all.
        const QByteArray others("[main]\r\nReadingEngine=mecab\r\nRomajiStyle=wapuro\r\nRomajiCase=lower\r\n"
                                "RomajiSpacing=none\r\nRomajiParticles=1\r\n");
        // Makes a default choice and lets the row change one field of it, so each row shows just
        // the difference its item makes.
        const auto Default = [](auto change) {
            text::ReadingChoice choice;
            change(choice);
            return choice;
        };
        QTest::newRow("MeCab") << none << command::kReadingMecab
                               << Default([](text::ReadingChoice& c) { c.engine = ReadingEngine::Mecab; });
        QTest::newRow("Hepburn") << none << command::kRomajiHepburn
                                 << Default([](text::ReadingChoice& c) { c.romaji.style = RomajiStyle::Hepburn; });
        QTest::newRow("Hepburn with macrons")
            << none << command::kRomajiHepburnMacron
            << Default([](text::ReadingChoice& c) { c.romaji.style = RomajiStyle::HepburnMacron; });
        QTest::newRow("wapuro") << none << command::kRomajiWapuro
                                << Default([](text::ReadingChoice& c) { c.romaji.style = RomajiStyle::Wapuro; });
        QTest::newRow("title case") << none << command::kCaseTitle
                                    << Default([](text::ReadingChoice& c) { c.romaji.letterCase = LetterCase::Title; });
        QTest::newRow("lower case") << none << command::kCaseLower
                                    << Default([](text::ReadingChoice& c) { c.romaji.letterCase = LetterCase::Lower; });
        QTest::newRow("words") << none << command::kSpacingWords
                               << Default([](text::ReadingChoice& c) { c.romaji.spacing = WordSpacing::Words; });
        QTest::newRow("no spaces") << none << command::kSpacingNone
                                   << Default([](text::ReadingChoice& c) { c.romaji.spacing = WordSpacing::None; });
        // The particles item toggles: it turns the option on here from the default, and off in the
        // last row, which starts from a file with it on.
        QTest::newRow("particles on") << none << command::kParticlesAsSpoken
                                      << Default([](text::ReadingChoice& c) { c.romaji.particlesAsSpoken = true; });
        // Back to each default from a file that chose otherwise.
        QTest::newRow("KAKASI again") << others << command::kReadingKakasi
                                      << Choice(ReadingEngine::Kakasi, RomajiStyle::Wapuro, LetterCase::Lower,
                                                WordSpacing::None, true);
        QTest::newRow("KAKASI's romaji again")
            << others << command::kRomajiKakasi
            << Choice(ReadingEngine::Mecab, RomajiStyle::Kakasi, LetterCase::Lower, WordSpacing::None, true);
        QTest::newRow("case as written again")
            << others << command::kCaseAsWritten
            << Choice(ReadingEngine::Mecab, RomajiStyle::Wapuro, LetterCase::AsWritten, WordSpacing::None, true);
        QTest::newRow("spaces as split again")
            << others << command::kSpacingAsSplit
            << Choice(ReadingEngine::Mecab, RomajiStyle::Wapuro, LetterCase::Lower, WordSpacing::AsSplit, true);
        QTest::newRow("particles off") << others << command::kParticlesAsSpoken
                                       << Choice(ReadingEngine::Mecab, RomajiStyle::Wapuro, LetterCase::Lower,
                                                 WordSpacing::None, false);
    }

    void choosingAnItemSetsTheOptionsAndTheMarks() {
        QFETCH(QByteArray, settings);
        QFETCH(command::Command, item);
        QFETCH(text::ReadingChoice, expected);
        auto fixture = StartProgram(settings);
        gui::CMainWindow& window = fixture->Main();
        // A reference to the program's live options, so the comparisons after each trigger see the
        // new state without fetching it again.
        conversion::Options& options = fixture->Program().App().options;
        // Copies all options before the trigger and replaces the reading alone, so a menu item
        // that disturbed an unrelated option would fail the comparison.
        conversion::Options expectedOptions = options;
        expectedOptions.reading = expected;

        window.MenuAction(item)->trigger();
        QVERIFY2(options == expectedOptions, qPrintable(Describe(options.reading)));
        // Exactly one item of each choice is marked, the chosen one among them.
        QVERIFY(window.IsMenuChecked(item) ==
                (item != command::kParticlesAsSpoken || expected.romaji.particlesAsSpoken));
        // Counts the marks in all four choices, not just in the one that was changed, so a trigger
        // that clears another choice is noticed.
        for (std::span<const command::Command> choice : kChoices) {
            int marks = 0;
            for (command::Command other : choice) {
                marks += window.IsMenuChecked(other) ? 1 : 0;
                // The window's own answer and the state of the action must agree, since the user
                // sees the action and the tests mostly ask the window.
                QCOMPARE(window.MenuAction(other)->isChecked(), window.IsMenuChecked(other));
            }
            QCOMPARE(marks, 1);
        }
        // This mark belongs to none of the four choices and is compared with the option itself.
        QCOMPARE(window.IsMenuChecked(command::kParticlesAsSpoken), expected.romaji.particlesAsSpoken);

        // A radio item chosen again stays chosen; the particles' mark turns over.
        window.MenuAction(item)->trigger();
        if (item == command::kParticlesAsSpoken) {
            // The second trigger undoes the first: from off to on and back to off, or from on to
            // off and back to on.
            QCOMPARE(options.reading.romaji.particlesAsSpoken, !expected.romaji.particlesAsSpoken);
        } else {
            // For a radio item the second trigger changes nothing, neither the options nor its own
            // mark.
            QVERIFY2(options == expectedOptions, qPrintable(Describe(options.reading)));
            QVERIFY(window.IsMenuChecked(item));
        }
    }

    // Makes a full round: choose, exit, load in a second program, choose the defaults, exit again.
    // The keys are read from disk after both exits.
    void theChoiceIsSavedAtExitAndLoadedAtTheNextStart() {
        auto first = StartProgram();
        gui::CMainWindow& window = first->Main();
        // One item from each choice that is not its default, so each of the five keys has
        // something to save.
        for (command::Command item : {command::kReadingMecab, command::kRomajiHepburn, command::kCaseTitle,
                                      command::kSpacingWords, command::kParticlesAsSpoken}) {
            window.MenuAction(item)->trigger();
        }
        // Nothing is written before the end.
        QVERIFY(!first->Exists("sorakin.ini"));
        QVERIFY(first->Exit());
        // The file holds these words and not numbers; the particles are a plain 0 or 1 and are
        // checked apart.
        const std::array<std::pair<const char*, std::string>, 4> texts{{{"ReadingEngine", "mecab"},
                                                                        {"RomajiStyle", "hepburn"},
                                                                        {"RomajiCase", "title"},
                                                                        {"RomajiSpacing", "words"}}};
        for (const auto& [key, value] : texts) {
            QCOMPARE(SavedText(*first, key), value);
        }
        QCOMPARE(first->SettingsInt("main", "RomajiParticles"), 1);

        // The next program reads what this one wrote.
        QFile saved(QString::fromStdString(first->PathOf("sorakin.ini")));
        // The bytes are handed to a second fixture as its settings, so the next start depends on
        // the file alone and not on what the first program still has in memory.
        QVERIFY(saved.open(QIODevice::ReadOnly));
        auto next = StartProgram(saved.readAll());
        // The outer parentheses are needed: commas inside the braces would otherwise be read as
        // further arguments of the QCOMPARE macro.
        QCOMPARE(Marked(next->Main()), (Commands{command::kReadingMecab, command::kRomajiHepburn, command::kCaseTitle,
                                                 command::kSpacingWords, command::kParticlesAsSpoken}));
        QVERIFY(next->Program().App().options.reading ==
                Choice(ReadingEngine::Mecab, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, true));

        // Back to the defaults: the keys now in the file say so.
        for (command::Command item : {command::kReadingKakasi, command::kRomajiKakasi, command::kCaseAsWritten,
                                      command::kSpacingAsSplit, command::kParticlesAsSpoken}) {
            // The particles item stands in the same loop because it toggles and was loaded as on,
            // so one trigger turns it off.
            next->Main().MenuAction(item)->trigger();
        }
        QVERIFY(next->Program().App().options.reading == kDefault);
        QVERIFY(next->Exit());
        // Defaults are written out in words as well. A key left unwritten would read as
        // "(missing)", and one not updated would still hold the earlier choice.
        const std::array<std::pair<const char*, std::string>, 4> defaults{{{"ReadingEngine", "kakasi"},
                                                                           {"RomajiStyle", "kakasi"},
                                                                           {"RomajiCase", "as-written"},
                                                                           {"RomajiSpacing", "as-split"}}};
        for (const auto& [key, value] : defaults) {
            QCOMPARE(SavedText(*next, key), value);
        }
        QCOMPARE(next->SettingsInt("main", "RomajiParticles"), 0);
    }

    // The rows differ in style only, and one name tells them apart: "とうきょう" gives toukyou as
    // KAKASI writes it, tokyo in Hepburn and tōkyō with macrons.
    void theListBeforeAJobUsesTheChoice_data() {
        QTest::addColumn<Commands>("chosen");
        QTest::addColumn<QString>("newName");
        QTest::newRow("KAKASI's romaji") << Commands{} << QStringLiteral("toukyou.txt");
        QTest::newRow("Hepburn") << Commands{command::kRomajiHepburn} << QStringLiteral("tokyo.txt");
        QTest::newRow("Hepburn with macrons") << Commands{command::kRomajiHepburnMacron} << QStringLiteral("tōkyō.txt");
        // Chooses a style and then the default again; the preview must follow the last choice and
        // keep nothing of the first.
        QTest::newRow("chosen and chosen back")
            << Commands{command::kRomajiHepburn, command::kRomajiKakasi} << QStringLiteral("toukyou.txt");
    }

    void theListBeforeAJobUsesTheChoice() {
        QFETCH(Commands, chosen);
        QFETCH(QString, newName);
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispPreviewDialog=1\r\n");
        gui::CMainWindow& window = fixture->Main();
        fixture->WriteFile("files/とうきょう.txt", QByteArray("text"));
        // The items are triggered before the drop, because it is the options in force when the job
        // is planned that the list shows.
        for (command::Command item : chosen) {
            window.MenuAction(item)->trigger();
        }
        QStringList shown;
        gui::CPreviewDialog::SetAnswerHandler([&](gui::CPreviewDialog& dialog) {
            for (const conversion::PlannedItem& planned : dialog.Model().Items()) {
                shown << QString::fromStdString(planned.newName);
            }
            // Cancelling is enough, since the planned name is what is tested, and the file can
            // then be checked to have kept its old name.
            return false;
        });
        DropFiles(window, {fixture->PathOf("files/とうきょう.txt")});
        // The preview may come up after DropFiles has returned, so the name is waited for while
        // events are processed.
        QTRY_COMPARE(shown, QStringList{newName});
        QTest::qWait(50);
        QVERIFY(!window.IsJobRunning());
        QVERIFY(fixture->Exists("files/とうきょう.txt"));
    }

    // The window takes no command during a job: the items keep their marks and
    // the options their values; the job converts with the choice it was given.
    void duringAJobTheItemsChangeNothing() {
        // Hepburn is set in the file because its result, tokyo.txt, differs from the default
        // toukyou.txt: a choice lost during the job would show in the file's name.
        auto fixture = StartProgram("[main]\r\nConvTag=0\r\nDispConvRestAfterDialog=1\r\nRomajiStyle=hepburn\r\n");
        gui::CMainWindow& window = fixture->Main();
        fixture->WriteFile("files/とうきょう.txt", QByteArray("text"));
        // Options and marks are copied before the drop and compared again once the job is over.
        const text::ReadingChoice before = fixture->Program().App().options.reading;
        const Commands markedBefore = Marked(window);
        bool noticed = false;
        // The notice after the conversion is used as a moment that lies within the job: the
        // handler runs commands there and then answers OK.
        gui::CMessageBox::SetAnswerHandler([&](const std::string& text, messages::BoxButtons) {
            // Any box with another text gets a Yes, so the job can reach the notice where the
            // commands are tried.
            if (text != "変換処理が完了しました。") {
                return messages::BoxAnswer::Yes;
            }
            // The menu bar is out of reach; a command that comes anyway is refused.
            noticed = window.IsJobRunning() && !window.menuBar()->isEnabled();
            for (command::Command item : gui::kReadingItems) {
                // Calls the window directly and so passes by the disabled menu bar; here it is the
                // window's own refusal that is tested.
                window.OnCommand(item);
            }
            return messages::BoxAnswer::Ok;
        });
        QSignalSpy finished(&window, &gui::CMainWindow::jobFinished);
        DropFiles(window, {fixture->PathOf("files/とうきょう.txt")});
        // The window must be idle too, so that the options and marks are compared after the job
        // has let go of the window.
        QVERIFY(QTest::qWaitFor([&] { return finished.count() == 1 && !window.IsJobRunning(); }, 10000));

        // Shows that the handler was reached during the job. Without it the remaining checks could
        // pass although no command had been tried.
        QVERIFY(noticed);
        QVERIFY(fixture->Exists("files/tokyo.txt"));
        QCOMPARE(Marked(window), markedBefore);
        QVERIFY2(fixture->Program().App().options.reading == before,
                 qPrintable(Describe(fixture->Program().App().options.reading)));
        // The actions are compared as well as the window's answer, since a refused command must
        // not leave a radio button moved.
        for (command::Command item : gui::kReadingItems) {
            QCOMPARE(window.MenuAction(item)->isChecked(), markedBefore.contains(item));
        }
    }

    // Each row lists both submenus in full, flattened to one list: a submenu's title stands at the
    // margin, its items are indented by two spaces and a separator is "-".
    void theItemsReadInEachLanguage_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Japanese") << QByteArray()
                                  << QStringList{
                                         QStringLiteral("読み方の辞書(&Y)"),
                                         QStringLiteral("  KAKASI(&K)"),
                                         QStringLiteral("  MeCab(&M)"),
                                         QStringLiteral("ローマ字の書き方(&R)"),
                                         QStringLiteral("  KAKASI のまま(&K)"),
                                         QStringLiteral("  ヘボン式(&H)"),
                                         QStringLiteral("  ヘボン式（長音記号）(&M)"),
                                         QStringLiteral("  ワープロ式(&W)"),
                                         QStringLiteral("  -"),
                                         QStringLiteral("  大文字・小文字はそのまま(&A)"),
                                         QStringLiteral("  単語の頭を大文字(&T)"),
                                         QStringLiteral("  すべて小文字(&L)"),
                                         QStringLiteral("  -"),
                                         QStringLiteral("  単語の区切りはそのまま(&S)"),
                                         QStringLiteral("  単語ごとに区切る(&B)"),
                                         QStringLiteral("  区切らない(&N)"),
                                         QStringLiteral("  -"),
                                         QStringLiteral("  助詞 は・へ・を を wa・e・o と書く(&P)"),
                                     };
        // The language comes from the settings file, so the menu is built in English from the
        // start and is not switched while it runs.
        QTest::newRow("English") << QByteArray("[main]\r\nLanguage=en\r\n")
                                 << QStringList{
                                        QStringLiteral("&Reading Engine"),
                                        QStringLiteral("  &KAKASI"),
                                        QStringLiteral("  &MeCab"),
                                        QStringLiteral("Romaji &Style"),
                                        QStringLiteral("  As &KAKASI Writes It"),
                                        QStringLiteral("  &Hepburn"),
                                        QStringLiteral("  Hepburn with &Macrons"),
                                        QStringLiteral("  &Wapuro (as Typed)"),
                                        QStringLiteral("  -"),
                                        QStringLiteral("  Case &As Written"),
                                        QStringLiteral("  &Title Case"),
                                        QStringLiteral("  &Lower Case"),
                                        QStringLiteral("  -"),
                                        QStringLiteral("  &Spaces as Split"),
                                        QStringLiteral("  Spaces &Between Words"),
                                        QStringLiteral("  &No Spaces"),
                                        QStringLiteral("  -"),
                                        QStringLiteral("  &Particles as Spoken (wa, e, o)"),
                                    };
    }

    // The two submenus follow the Conversion submenu in Settings.
    void theItemsReadInEachLanguage() {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, texts);
        auto fixture = StartProgram(settings);
        // Menus are found by position: index 2 is the third in the menu bar. A menu inserted
        // before it would shift this number.
        const QMenu* menu = fixture->Main().menuBar()->actions().at(2)->menu();
        QStringList shown;
        // mid(1, 2) takes the second and third entries of that menu, so the order of the submenus
        // is tested along with their texts.
        for (const QAction* submenu : menu->actions().mid(1, 2)) {
            shown << submenu->text();
            for (const QAction* item : submenu->menu()->actions()) {
                // A separator has no text of its own to compare, so a "-" stands in for it and its
                // place in the submenu is checked too.
                shown << QStringLiteral("  ") + (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
        }
        QCOMPARE(shown, texts);
        // Every item explains itself in the status bar.
        for (command::Command item : gui::kReadingItems) {
            // The status tip has to be there, whatever its wording; a failure names the item by
            // its menu text.
            QVERIFY2(!fixture->Main().MenuAction(item)->statusTip().isEmpty(),
                     qPrintable(fixture->Main().MenuAction(item)->text()));
        }
    }
};

SORAKIN_GUI_TEST(TestReadingMenu);

#include "TestReadingMenu.moc"
