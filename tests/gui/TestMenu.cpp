// SPDX-License-Identifier: GPL-2.0-or-later
// The menu "MAIN_MENU": its tree, texts, numbers and help strings, the option
// check marks, the Restore availability and the command handler.
#include <thread>

#include <QAction>
#include <QActionGroup>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/AboutText.h"
#include "gui/AuthorAddresses.h"
#include "gui/CMainWindow.h"
#include "gui/CMessageBox.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// The menu as text: one line per entry, indented per level; "-" for a separator,
// "number text" for a command, the text alone for a submenu.
void Describe(const QMenu* menu, int level, QStringList& lines) {
    // Two spaces per level. Callers write a level 0 title themselves and start here at level 1, so
    // a File entry gets two spaces and an entry of its submenu would get four.
    const QString indent(level * 2, QLatin1Char(' '));
    for (const QAction* action : menu->actions()) {
        // The separator test has to come first: a separator has no submenu either, so it would
        // otherwise fall through to the last branch and be listed as a command.
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
        } else if (action->menu() != nullptr) {
            // The title goes in before the recursion, so the list is in reading order, with each
            // submenu's entries right below its own line. A submenu's data is left out, so a
            // number set there by mistake does not show up here.
            lines << indent + action->text();
            Describe(action->menu(), level + 1, lines);
        } else {
            // The number comes from the action's data. An action without data gives 0, so a
            // command whose number was forgotten shows up as a line starting with "0 ".
            lines << indent + QString::number(action->data().toInt()) + QLatin1Char(' ') + action->text();
        }
    }
}

// A command's line: its indent, its number and its text.
QString Command(const char* indent, command::Command command, const char* text) {
    // Must build the line exactly as the last branch of Describe does: indent, number, one space,
    // text. Changing one of the two alone breaks the comparison for every command.
    return QString::fromUtf8(indent) + QString::number(static_cast<int>(command)) + QLatin1Char(' ') +
           QString::fromUtf8(text);
}

// The order counts as well as the content, because the whole list is compared. Indents are written
// out by hand, two spaces per level, and a shortcut belongs to the text after the tab. A new menu
// entry needs its line at the matching place here.
const QStringList kExpectedMenu{
    QStringLiteral("ファイル(&F)"),
    Command("  ", command::kOpen, "開く（変換）(&O)...\tCtrl+O"),
    Command("  ", command::kOpenFolder, "フォルダを開く（変換）(&F)...\tCtrl+Shift+O"),
    Command("  ", command::kRestore, "復元(&R)"),
    QStringLiteral("  -"),
    Command("  ", command::kExit, "終了(&X)\tAlt+F4"),
    QStringLiteral("表示(&V)"),
    QStringLiteral("  情報ウィンドウ(&I)"),
    Command("    ", command::kInfoWindow, "表示する(&V)...\tCtrl+I"),
    QStringLiteral("  -"),
    QStringLiteral("  復元用ログファイル(&L)"),
    Command("    ", command::kShowLog, "表示する(&V)..."),
    QStringLiteral("    -"),
    Command("    ", command::kDeleteLog, "ログデータを削除する(&D)"),
    QStringLiteral("設定(&S)"),
    QStringLiteral("  変換(&C)"),
    Command("    ", command::kRomaji, "ローマ字(&R)"),
    Command("    ", command::kHalfWidthKatakana, "半角カタカナ(&K)"),
    QStringLiteral("    -"),
    Command("    ", command::kConvertTags, "タグの変換を行う(&T)"),
    Command("    ", command::kConvertSubFolders, "フォルダの中も変換する(&S)"),
    QStringLiteral("    -"),
    QStringLiteral("    置き換え(&E)"),
    Command("      ", command::kEditBeforeTable, "変換前置き換え(&B)..."),
    Command("      ", command::kEditAfterTable, "変換後置き換え(&A)..."),
    Command("      ", command::kEditFilenameTable, "ファイル名変換後置き換え(&F)..."),
    QStringLiteral("  読み方の辞書(&Y)"),
    Command("    ", command::kReadingKakasi, "KAKASI(&K)"),
    Command("    ", command::kReadingMecab, "MeCab(&M)"),
    QStringLiteral("  ローマ字の書き方(&R)"),
    Command("    ", command::kRomajiKakasi, "KAKASI のまま(&K)"),
    Command("    ", command::kRomajiHepburn, "ヘボン式(&H)"),
    Command("    ", command::kRomajiHepburnMacron, "ヘボン式（長音記号）(&M)"),
    Command("    ", command::kRomajiWapuro, "ワープロ式(&W)"),
    QStringLiteral("    -"),
    Command("    ", command::kCaseAsWritten, "大文字・小文字はそのまま(&A)"),
    Command("    ", command::kCaseTitle, "単語の頭を大文字(&T)"),
    Command("    ", command::kCaseLower, "すべて小文字(&L)"),
    QStringLiteral("    -"),
    Command("    ", command::kSpacingAsSplit, "単語の区切りはそのまま(&S)"),
    Command("    ", command::kSpacingWords, "単語ごとに区切る(&B)"),
    Command("    ", command::kSpacingNone, "区切らない(&N)"),
    QStringLiteral("    -"),
    Command("    ", command::kParticlesAsSpoken, "助詞 は・へ・を を wa・e・o と書く(&P)"),
    QStringLiteral("  確認ダイアログ(&D)"),
    Command("    ", command::kConfirmConversion, "変換前に確認ダイアログを表示する(&C)"),
    Command("    ", command::kConfirmRestore, "復元前に確認ダイアログを表示する(&R)"),
    Command("    ", command::kNoticeAfterJob, "変換・復元後にダイアログを表示する(&A)"),
    Command("    ", command::kPreviewBeforeJob, "変換前に結果を一覧表示する(&P)"),
    QStringLiteral("ヘルプ(&H)"),
    Command("  ", command::kHelp, "ヘルプファイルを開く(&O)...\tF1"),
    Command("  ", command::kWebPage, "作者Webページ(&W)..."),
    Command("  ", command::kSendMail, "メールを送る(&M)..."),
    QStringLiteral("  -"),
    Command("  ", command::kVersion, "バージョン情報(&A)"),
};

// Every box so far asked with Yes and No.
bool AllYesNo() {
    // With no box asked the loop does not run and the result is true. Callers therefore compare
    // AskedTexts first, which proves that there were boxes to look at.
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        if (box.buttons != messages::BoxButtons::YesNo) {
            return false;
        }
    }
    return true;
}

// The texts of the boxes asked so far, in the order of the records. The records add up over
// several commands: a question asked twice is there twice, which lets a test count the questions
// as well as read them.
std::vector<std::string> AskedTexts() {
    std::vector<std::string> texts;
    for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

// The access keys of one menu that another item of the same menu has too.
void FindSharedAccessKeys(const QList<QAction*>& actions, const QString& where, QStringList& shared) {
    // One map per call, so keys are compared only among the items of one menu. The same letter in
    // a submenu is no clash, since the recursion starts with an empty map.
    QMap<QChar, QString> seen;
    for (const QAction* action : actions) {
        // Separators are not chosen by key, so they take no part in the comparison.
        if (action->isSeparator()) {
            continue;
        }
        const QString text = action->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // indexOf gives -1 for a text without a mark, and the second condition keeps at() inside
        // the text when the mark is its last character. For "復元(&R)" the mark is at 3, the size is
        // 6, and the key is the R at 4.
        if (amp >= 0 && amp + 1 < text.size()) {
            // Upper case on both sides, so that "&o" and "&O" count as the same key.
            const QChar key = text.at(amp + 1).toUpper();
            if (seen.contains(key)) {
                // Names the menu and both texts, so a failure tells which two items to change.
                shared << where + QStringLiteral(": ") + seen.value(key) + QStringLiteral(" / ") + text;
            }
            // Replaces the earlier holder of the key. With three items on one key the third is
            // reported against the second, which gives two entries in the list.
            seen.insert(key, text);
        }
        // Done for items without an access key too, so their submenus are still searched. The
        // item's own text becomes the place named in the report.
        if (action->menu() != nullptr) {
            FindSharedAccessKeys(action->menu()->actions(), text, shared);
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with _data
// supplies rows. The tests that need the program start it through a ProgramFixture of their own,
// drive it by menu actions or by OnCommand, and then read what was recorded: the boxes in
// CMessageBox and the addresses in OpenedUrls. A box is answered by SetNextAnswer, which has to be
// called before the command that asks.
class TestMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treeTextsNumbersAndSeparators() {
        auto fixture = StartProgram();
        QMenuBar* bar = fixture->Main().menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MAIN_MENU"));
        QStringList lines;
        // actions() also lists hidden actions. The web page and mail items are therefore expected
        // in the tree even in a build where they are not visible.
        for (const QAction* top : bar->actions()) {
            lines << top->text();
            // Describe reads the menu without testing it for null, so every entry of the bar has
            // to own a menu; a plain command placed directly on the bar would crash the test here.
            Describe(top->menu(), 1, lines);
        }
        QCOMPARE(lines, kExpectedMenu);
    }

    void everyMenuHasUniqueAccessKeysInEachLanguage_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("Japanese") << QByteArray();
        // The language is given as settings text at the start of the program, so each row begins
        // with a fresh window whose texts are already in that language.
        QTest::newRow("English") << QByteArray("[main]\r\nLanguage=en\r\n");
    }

    void everyMenuHasUniqueAccessKeysInEachLanguage() {
        QFETCH(QByteArray, settings);
        auto fixture = StartProgram(settings);
        QStringList shared;
        // The titles on the bar are checked against each other first, as one menu named "menu
        // bar"; the menus below follow by recursion. Hidden items are included, so a clash is
        // found even if only some builds would show it.
        FindSharedAccessKeys(fixture->Main().menuBar()->actions(), QStringLiteral("menu bar"), shared);
        // All clashes go into one message, so one run shows every item to change.
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(u'|')));
        // Every command item shows the key in its menu text as Ctrl, not "Ctr".
        QVERIFY(fixture->Main().MenuAction(command::kOpen)->text().endsWith(QStringLiteral("\tCtrl+O")));
    }

    void statusHelpStrings_data() {
        // One row per command, so that a wrong text is reported under its name and the other rows
        // still run. The help of kOpenFolder has no row here; everyItemShowsItsHelpEvenWhenGreyed
        // compares it.
        QTest::addColumn<command::Command>("command");
        QTest::addColumn<QString>("help");
        QTest::newRow("Open") << command::kOpen << QStringLiteral("変換するファイルを選択します (ドラッグ&ドロップ可)");
        QTest::newRow("Restore") << command::kRestore << QStringLiteral("直前の変換を元に戻します");
        QTest::newRow("Exit") << command::kExit << QStringLiteral("ソフトを終了します");
        QTest::newRow("InfoWindow") << command::kInfoWindow
                                    << QStringLiteral("情報ウィンドウの表示/非表示を切り換えます");
        QTest::newRow("ShowLog") << command::kShowLog << QStringLiteral("復元用ログファイルを開きます");
        QTest::newRow("DeleteLog") << command::kDeleteLog << QStringLiteral("復元用ログファイルを削除します");
        QTest::newRow("Romaji") << command::kRomaji << QStringLiteral("ローマ字に変換します");
        QTest::newRow("HalfWidthKatakana") << command::kHalfWidthKatakana << QStringLiteral("半角カタカナに変換します");
        QTest::newRow("ConvertTags") << command::kConvertTags
                                     << QStringLiteral("音楽ファイル等のタグデータを変換します");
        QTest::newRow("ConvertSubFolders")
            << command::kConvertSubFolders << QStringLiteral("フォルダの中のファイルやフォルダもすべて変換します");
        QTest::newRow("EditBeforeTable") << command::kEditBeforeTable
                                         << QStringLiteral("変換前の置き換え設定ファイルを編集します");
        QTest::newRow("EditAfterTable") << command::kEditAfterTable
                                        << QStringLiteral("変換後の置き換え設定ファイルを編集します");
        QTest::newRow("EditFilenameTable")
            << command::kEditFilenameTable << QStringLiteral("ファイル名の変換後の置き換え設定ファイルを編集します");
        QTest::newRow("ConfirmConversion")
            << command::kConfirmConversion << QStringLiteral("変換前に確認ダイアログを表示します");
        QTest::newRow("ConfirmRestore") << command::kConfirmRestore
                                        << QStringLiteral("復元前に確認ダイアログを表示します");
        QTest::newRow("NoticeAfterJob") << command::kNoticeAfterJob
                                        << QStringLiteral("変換・復元後にダイアログを表示します");
        QTest::newRow("PreviewBeforeJob")
            << command::kPreviewBeforeJob << QStringLiteral("変換前に変換後の名前の一覧を表示します");
        QTest::newRow("ReadingKakasi") << command::kReadingKakasi << QStringLiteral("KAKASI の辞書で読み方を調べます");
        QTest::newRow("ReadingMecab") << command::kReadingMecab << QStringLiteral("MeCab の辞書で読み方を調べます");
        QTest::newRow("RomajiKakasi") << command::kRomajiKakasi
                                      << QStringLiteral("KAKASI が書くとおりのローマ字にします");
        QTest::newRow("RomajiHepburn") << command::kRomajiHepburn
                                       << QStringLiteral("ヘボン式で書きます (長音は書きません)");
        QTest::newRow("RomajiHepburnMacron")
            << command::kRomajiHepburnMacron << QStringLiteral("ヘボン式で、長音に記号を付けて書きます");
        QTest::newRow("RomajiWapuro") << command::kRomajiWapuro << QStringLiteral("かなをキーで打つとおりに書きます");
        QTest::newRow("CaseAsWritten") << command::kCaseAsWritten
                                       << QStringLiteral("ローマ字は小文字、英字は元のままにします");
        QTest::newRow("CaseTitle") << command::kCaseTitle << QStringLiteral("単語の最初の文字を大文字にします");
        QTest::newRow("CaseLower") << command::kCaseLower << QStringLiteral("英字もすべて小文字にします");
        QTest::newRow("SpacingAsSplit") << command::kSpacingAsSplit
                                        << QStringLiteral("辞書が分けたとおりに単語を区切ります");
        QTest::newRow("SpacingWords") << command::kSpacingWords
                                      << QStringLiteral("語尾は単語につなげ、助詞は離して書きます");
        QTest::newRow("SpacingNone") << command::kSpacingNone << QStringLiteral("単語の間に空白を入れません");
        QTest::newRow("ParticlesAsSpoken")
            << command::kParticlesAsSpoken << QStringLiteral("助詞の は・へ・を を発音どおりに書きます");
        QTest::newRow("Help") << command::kHelp << QStringLiteral("ヘルプファイルを開きます");
        QTest::newRow("WebPage") << command::kWebPage << QStringLiteral("作者Webページを開きます");
        QTest::newRow("SendMail") << command::kSendMail << QStringLiteral("作者宛にメールを作成します");
        QTest::newRow("Version") << command::kVersion << QStringLiteral("バージョン情報を表示します");
    }

    void statusHelpStrings() {
        // The type has to be the one given to addColumn, since QFETCH stops the test on a
        // mismatch.
        QFETCH(command::Command, command);
        QFETCH(QString, help);
        auto fixture = StartProgram();
        QAction* action = fixture->Main().MenuAction(command);
        // QVERIFY leaves the function when it fails, so a command missing from the menu is
        // reported instead of being read through a null pointer.
        QVERIFY(action != nullptr);
        QCOMPARE(action->statusTip(), help);
    }

    void highlightedItemShowsItsHelpUntilTheMenuCloses() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        // A known text from before the menu opens. It lets the end of the test show that the help
        // only covered the program's own status text and did not replace it.
        window.SetStatusTextIfChanged(QStringLiteral("完了"));
        // Opened from the menu bar, as the mouse would.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Menus are found by position, following kExpectedMenu: 0 is File, 1 View, 2 Settings, 3
        // Help. A new menu in front of Settings moves this index.
        QAction* settingsTitle = window.menuBar()->actions().at(2);
        window.menuBar()->setActiveAction(settingsTitle);
        QMenu* settings = settingsTitle->menu();
        // The popup opens through the event loop, so the test waits for it; an item of a menu not
        // yet open would not be highlighted as it is for a user.
        QTRY_VERIFY(settings->isVisible());
        // Item 0 of Settings is the conversion submenu. Making it active opens it, and that again
        // needs a wait before its items are used.
        settings->setActiveAction(settings->actions().at(0));
        QMenu* conversion = settings->actions().at(0)->menu();
        QTRY_VERIFY(conversion->isVisible());
        conversion->setActiveAction(window.MenuAction(command::kConvertTags));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("音楽ファイル等のタグデータを変換します"));
        // A submenu under the mouse leaves the help as it is.
        conversion->setActiveAction(conversion->actions().at(5));
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("音楽ファイル等のタグデータを変換します"));
        // The inner menu is closed before the one it was opened from.
        conversion->close();
        settings->close();
        // The help has to be gone after closing, though perhaps only after some events, hence the
        // retrying comparison.
        QTRY_COMPARE(window.statusBar()->currentMessage(), QString());
        // StatusText is the program's own text, kept apart from the temporary message read above,
        // so it still holds what was set at the start.
        QCOMPARE(window.StatusText(), QStringLiteral("完了"));
    }

    // The File menu walked by the mouse and by the arrow keys: every command shows
    // its own help, the greyed Restore item (empty log) included; the separator
    // leaves the help of the item above it.
    void everyItemShowsItsHelpEvenWhenGreyed() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Makes sure the walk below really meets a greyed item. Without this check the test could
        // pass with Restore enabled and prove nothing about disabled items.
        QVERIFY(!window.MenuAction(command::kRestore)->isEnabled());
        QMenuBar* bar = window.menuBar();
        QAction* fileTitle = bar->actions().at(0);
        // A real click on the title, placed by its geometry, so the menu opens on the same path as
        // for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
        QMenu* file = fileTitle->menu();
        QTRY_VERIFY(file->isVisible());
        const QString openHelp = QStringLiteral("変換するファイルを選択します (ドラッグ&ドロップ可)");
        const QString restoreHelp = QStringLiteral("直前の変換を元に戻します");
        const QString exitHelp = QStringLiteral("ソフトを終了します");

        const QString openFolderHelp = QStringLiteral("変換するフォルダを選択します (ドラッグ&ドロップ可)");
        // Five texts for the five entries of the File menu. The Restore help stands twice because
        // the fourth entry is the separator, which leaves the text of the item above it.
        const QStringList expectedByMouse{openHelp, openFolderHelp, restoreHelp, restoreHelp, exitHelp};
        QStringList byMouse;
        for (QAction* action : file->actions()) {
            // Moves over every entry in menu order, the disabled one and the separator included.
            // The message is read straight after the move, with no retry, so the help has to be in
            // place by then.
            QTest::mouseMove(file, file->actionGeometry(action).center());
            byMouse << window.statusBar()->currentMessage();
        }
        QCOMPARE(byMouse, expectedByMouse);

        QStringList byKeys;
        // Four steps, not five, because the arrow keys skip the separator. The mouse ended on
        // Exit, the last item, so the first Down wraps round to Open; then come Open folder,
        // Restore and Exit again.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(file, Qt::Key_Down);
            byKeys << window.statusBar()->currentMessage();
        }
        QCOMPARE(byKeys, (QStringList{openHelp, openFolderHelp, restoreHelp, exitHelp}));
        // Up from Exit passes the separator and has to stop on Restore although it is greyed, so
        // disabled items can be reached in both directions.
        QTest::keyClick(file, Qt::Key_Up);
        QCOMPARE(file->activeAction(), window.MenuAction(command::kRestore));
        file->close();
        QTRY_COMPARE(window.statusBar()->currentMessage(), QString());
    }

    void optionsAreCheckMarksReadableFromAnyThread() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        // Commands that carry out an action must not take a check mark. The number is the failure
        // message, since the line alone does not tell which command of the loop failed.
        for (command::Command number :
             {command::kOpen, command::kRestore, command::kExit, command::kShowLog, command::kDeleteLog,
              command::kEditBeforeTable, command::kEditAfterTable, command::kEditFilenameTable, command::kHelp,
              command::kWebPage, command::kSendMail, command::kVersion}) {
            QVERIFY2(!window.MenuAction(number)->isCheckable(), qPrintable(QString::number(static_cast<int>(number))));
        }
        // The options, including those that are one choice of several. A new option has to be
        // added here to be covered.
        for (command::Command number : {command::kInfoWindow,        command::kRomaji,
                                        command::kHalfWidthKatakana, command::kConvertTags,
                                        command::kConfirmConversion, command::kConfirmRestore,
                                        command::kNoticeAfterJob,    command::kConvertSubFolders,
                                        command::kPreviewBeforeJob,  command::kReadingKakasi,
                                        command::kReadingMecab,      command::kRomajiKakasi,
                                        command::kRomajiHepburn,     command::kRomajiHepburnMacron,
                                        command::kRomajiWapuro,      command::kCaseAsWritten,
                                        command::kCaseTitle,         command::kCaseLower,
                                        command::kSpacingAsSplit,    command::kSpacingWords,
                                        command::kSpacingNone,       command::kParticlesAsSpoken}) {
            QVERIFY2(window.MenuAction(number)->isCheckable(), qPrintable(QString::number(static_cast<int>(number))));
        }
        // The two options added later are off until the user turns them on.
        QVERIFY(!window.IsMenuChecked(command::kConvertSubFolders));
        // Both options are read through IsMenuChecked, the same function that the worker thread
        // uses further down.
        QVERIFY(!window.IsMenuChecked(command::kPreviewBeforeJob));
        // A menu choice toggles once, not twice.
        window.MenuAction(command::kConvertTags)->trigger();
        // The tag option starts checked, so one toggle leaves it off. If the action and the
        // command handler both toggled it, it would be on again here.
        QVERIFY(!window.MenuAction(command::kConvertTags)->isChecked());
        // The other direction: this option starts off and has to end on. Together the two show
        // that a trigger flips the state and does not just set or clear it.
        window.MenuAction(command::kNoticeAfterJob)->trigger();
        QVERIFY(window.MenuAction(command::kNoticeAfterJob)->isChecked());
        // Both start with the opposite of the expected answer, so the checks below can pass only
        // if the thread really read the values.
        bool fromWorkerTags = true;
        bool fromWorkerNotice = false;
        std::thread reader([&] {
            fromWorkerTags = window.IsMenuChecked(command::kConvertTags);
            fromWorkerNotice = window.IsMenuChecked(command::kNoticeAfterJob);
        });
        // The thread writes to locals captured by reference. Only after join may they be read
        // here, and the thread has to end before they go out of scope.
        reader.join();
        QVERIFY(!fromWorkerTags);
        QVERIFY(fromWorkerNotice);
        // Asking for a command that has no check mark is allowed and gives false.
        QVERIFY(!window.IsMenuChecked(command::kVersion));
    }

    void romajiAndKatakanaAreOneChoiceOfTwo() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(window.IsMenuChecked(command::kRomaji));
        // Choosing the item that is already checked must leave it checked. A plain toggle would
        // switch it off and leave neither of the two chosen.
        window.MenuAction(command::kRomaji)->trigger();
        QVERIFY(window.IsMenuChecked(command::kRomaji));
        QVERIFY(!window.IsMenuChecked(command::kHalfWidthKatakana));
        window.MenuAction(command::kHalfWidthKatakana)->trigger();
        QVERIFY(!window.IsMenuChecked(command::kRomaji));
        QVERIFY(window.IsMenuChecked(command::kHalfWidthKatakana));
        // The same for the second item, so that the rule holds whichever of the two is chosen.
        window.MenuAction(command::kHalfWidthKatakana)->trigger();
        QVERIFY(window.IsMenuChecked(command::kHalfWidthKatakana));
        // Shown as radio items: one group of the two, and no other item in it.
        const QActionGroup* group = window.MenuAction(command::kRomaji)->actionGroup();
        QVERIFY(group != nullptr);
        QVERIFY(group->isExclusive());
        // Compares the complete list in menu order, so a third item that joined the group would
        // fail here.
        QCOMPARE(group->actions(), (QList<QAction*>{window.MenuAction(command::kRomaji),
                                                    window.MenuAction(command::kHalfWidthKatakana)}));
        // An item of this exclusive group would be unchecked by a choice of romaji or katakana;
        // the tag option has to stay independent of them.
        QVERIFY(window.MenuAction(command::kConvertTags)->actionGroup() == nullptr);
    }

    void restoreAvailableExactlyWhenTheLogHoldsAnEntry() {
        auto empty = StartProgram();
        QVERIFY(!empty->Main().Button(command::kButtonRestore)->isEnabled());
        QVERIFY(!empty->Main().MenuAction(command::kRestore)->isEnabled());

        // Built by hand instead of through StartProgram, because the log has to be in the folder
        // before Start for the program to find it.
        ProgramFixture withEntry;
        withEntry.WriteFile("sorakin.log", kLogWithEntry);
        withEntry.Start();
        gui::CMainWindow& window = withEntry.Main();
        // The button and the menu item are two separate controls for one command, so both are
        // checked at each step.
        QVERIFY(window.Button(command::kButtonRestore)->isEnabled());
        QVERIFY(window.MenuAction(command::kRestore)->isEnabled());

        // Delete log: No keeps it, Yes deletes it and Restore goes grey.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        window.OnCommand(command::kDeleteLog);
        // After No nothing may have changed: the file is still there and Restore can still be
        // used.
        QVERIFY(withEntry.Exists("sorakin.log"));
        QVERIFY(window.Button(command::kButtonRestore)->isEnabled());
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        window.OnCommand(command::kDeleteLog);
        // The file has to be gone as well as the controls greyed; a window that only greyed
        // Restore would fail here.
        QVERIFY(!withEntry.Exists("sorakin.log"));
        QVERIFY(!window.Button(command::kButtonRestore)->isEnabled());
        QVERIFY(!window.MenuAction(command::kRestore)->isEnabled());
        const std::string question =
            "ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。\nファイルを削除しますか？";
        // The question stands twice, once for the No and once for the Yes. The exact list also
        // shows that deleting brings up no further box.
        QCOMPARE(AskedTexts(), (std::vector<std::string>{question, question}));
        QVERIFY(AllYesNo());
    }

    void helpAndDocumentCommands_data() {
        QTest::addColumn<command::Command>("command");
        // An empty question means that the command opens its file without any box, as showing the
        // log does.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("relativeFile");
        // The button, the menu item and the key are separate command numbers that have to lead to
        // the same question and the same file.
        QTest::newRow("help button") << command::kButtonHelp << QStringLiteral("ヘルプファイルを開きますか？")
                                     << QStringLiteral("help/help.html");
        QTest::newRow("help menu") << command::kHelp << QStringLiteral("ヘルプファイルを開きますか？")
                                   << QStringLiteral("help/help.html");
        QTest::newRow("help key") << command::kAccelHelp << QStringLiteral("ヘルプファイルを開きますか？")
                                  << QStringLiteral("help/help.html");
        QTest::newRow("show log") << command::kShowLog << QString() << QStringLiteral("sorakin.log");
        QTest::newRow("before table") << command::kEditBeforeTable
                                      << QStringLiteral("設定の変更内容はソフトの再起動後反映されます。")
                                      << QStringLiteral("ConvBefore.txt");
        QTest::newRow("after table") << command::kEditAfterTable
                                     << QStringLiteral("設定の変更内容はソフトの再起動後反映されます。")
                                     << QStringLiteral("ConvAfter.txt");
        QTest::newRow("filename table") << command::kEditFilenameTable
                                        << QStringLiteral("設定の変更内容はソフトの再起動後反映されます。")
                                        << QStringLiteral("ConvFilename.txt");
    }

    void helpAndDocumentCommands() {
        QFETCH(command::Command, command);
        QFETCH(QString, question);
        QFETCH(QString, relativeFile);
        auto fixture = StartProgram();
        // Set for every row, though the row for the log asks nothing; the number of boxes is
        // compared below.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        fixture->Main().OnCommand(command);
        // The files are named relative to the program's folder, which differs from fixture to
        // fixture, so the full address is worked out at run time.
        const QUrl expected = QUrl::fromLocalFile(QString::fromStdString(fixture->PathOf(relativeFile.toStdString())));
        // The list has to hold this one address and no other, so each row relies on starting with
        // no addresses recorded.
        QCOMPARE(OpenedUrls().urls, QList<QUrl>{expected});
        const std::vector<std::string> asked = AskedTexts();
        QCOMPARE(asked.size(), question.isEmpty() ? 0u : 1u);
        // Questions with Yes and No; the table's notice has nothing to decide: OK alone.
        for (const gui::BoxRecord& box : gui::CMessageBox::AskedBoxes()) {
            // The kind of box is told by its text, so this literal has to stay the same as the one
            // in the table rows.
            const bool notice = box.text == "設定の変更内容はソフトの再起動後反映されます。";
            QCOMPARE(box.buttons, notice ? messages::BoxButtons::Ok : messages::BoxButtons::YesNo);
        }
        // front() needs an element. The size check above guarantees one exactly when the row has a
        // question.
        if (!question.isEmpty()) {
            QCOMPARE(QString::fromStdString(asked.front()), question);
        }
    }

    void helpDeclinedOpensNothing() {
        auto fixture = StartProgram();
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        fixture->Main().OnCommand(command::kHelp);
        // Asked before the next command, so that the one address counted below can only come from
        // the table.
        QVERIFY(OpenedUrls().urls.isEmpty());
        // The table notice shows even when its answer is No; the file was opened first.
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        fixture->Main().OnCommand(command::kEditAfterTable);
        QCOMPARE(OpenedUrls().urls.size(), 1);
    }

    void webPageAndMailAreOfferedOnlyForAddressesTheProgramHas() {
        // The build's addresses: without them neither item shows nor opens anything.
        const gui::AuthorAddresses built = gui::AuthorAddresses::Built();
        auto defaults = StartProgram();
        gui::CMainWindow& window = defaults->Main();
        // Compared with what the build holds instead of a fixed true or false, so the test fits a
        // build with addresses and one without.
        QCOMPARE(window.MenuAction(command::kWebPage)->isVisible(), !built.webPage.empty());
        QCOMPARE(window.MenuAction(command::kSendMail)->isVisible(), !built.mail.empty());
        // The commands are tried only if neither address is built in; with one of them, opening it
        // would be correct. The answer Yes makes the check strict: a question that did appear
        // would be accepted and its address recorded.
        if (built.webPage.empty() && built.mail.empty()) {
            gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
            window.OnCommand(command::kWebPage);
            window.OnCommand(command::kSendMail);
            QVERIFY(OpenedUrls().urls.isEmpty());
            QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        }

        // Addresses of the settings: the items show and open them; mail asks first.
        auto own = StartProgram("[author]\r\nWebPage=https://example.net/sorakin\r\nMail=me@example.net\r\n");
        QVERIFY(own->Main().MenuAction(command::kWebPage)->isVisible());
        QVERIFY(own->Main().MenuAction(command::kSendMail)->isVisible());
        own->Main().OnCommand(command::kWebPage);
        // The web page opens at once. The empty box list below confirms that it asked nothing.
        QCOMPARE(OpenedUrls().urls, QList<QUrl>{QUrl(QStringLiteral("https://example.net/sorakin"))});
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::No);
        own->Main().OnCommand(command::kSendMail);
        // Still only the web page: the No kept the mail from opening.
        QCOMPARE(OpenedUrls().urls.size(), 1);
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Yes);
        own->Main().OnCommand(command::kSendMail);
        // The mail address follows the page, in the order of opening, and has been given the
        // mailto scheme; the settings hold the bare address.
        QCOMPARE(OpenedUrls().urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.net/sorakin")),
                                                 QUrl(QStringLiteral("mailto:me@example.net"))}));
        QCOMPARE(AskedTexts(),
                 (std::vector<std::string>{"メールソフトを起動しますか？", "メールソフトを起動しますか？"}));
        QVERIFY(AllYesNo());

        // One address alone: the other item stays away.
        auto mailOnly = StartProgram("[author]\r\nMail=me@example.net\r\n");
        // A setting for mail says nothing about the page, so that item still follows the address
        // of the build.
        QCOMPARE(mailOnly->Main().MenuAction(command::kWebPage)->isVisible(), !built.webPage.empty());
        QVERIFY(mailOnly->Main().MenuAction(command::kSendMail)->isVisible());
    }

    void versionInformationText_data() {
        QTest::addColumn<QString>("webPage");
        QTest::addColumn<QString>("mail");
        // The exact block of text for the addresses. Each address has its own line, and one blank
        // line closes the block.
        QTest::addColumn<QString>("addressLines");
        // Without addresses the whole block is missing, its closing blank line included, so the
        // folder line follows directly after the title part.
        QTest::newRow("none") << QString() << QString() << QString();
        QTest::newRow("both") << QStringLiteral("https://example.net/s") << QStringLiteral("me@example.net")
                              << QStringLiteral("Webページ ： https://example.net/s\nEメール ： me@example.net\n\n");
        QTest::newRow("web page alone") << QStringLiteral("https://example.net/s") << QString()
                                        << QStringLiteral("Webページ ： https://example.net/s\n\n");
        QTest::newRow("mail alone") << QString() << QStringLiteral("me@example.net")
                                    << QStringLiteral("Eメール ： me@example.net\n\n");
    }

    void versionInformationText() {
        QFETCH(QString, webPage);
        QFETCH(QString, mail);
        QFETCH(QString, addressLines);
        // AboutText is called directly, with no window, so the addresses and the folder are free
        // to choose; the Japanese folder name shows that such text passes through unchanged. In
        // the pattern the address lines and the Qt version are escaped, because their dots would
        // otherwise match any character. The KAKASI number is optional: "KAKASI , " and "KAKASI
        // 1.2 , " both match.
        const std::string text =
            gui::AboutText("/start/フォルダ", gui::AuthorAddresses{webPage.toStdString(), mail.toStdString()});
        // The libraries with their versions: KAKASI's where the build knew it,
        // TagLib's as built, Qt's as running.
        const QRegularExpression expected(
            QStringLiteral("^\nSorakin  Ver\\.1\\.00\n\n") + QRegularExpression::escape(addressLines) +
            QStringLiteral("実行フォルダ ： /start/フォルダ\n"
                           "使用ライブラリ ： KAKASI( [0-9][0-9.]*)? , TagLib [0-9]+\\.[0-9]+(\\.[0-9]+)? , Qt ") +
            QRegularExpression::escape(QString::fromLatin1(qVersion())) +
            QStringLiteral("\nライセンス ： GPL-2\\.0-or-later\n\n$"));
        // The text itself is the failure message, since a failed match alone would not show where
        // it differs.
        QVERIFY2(expected.match(QString::fromStdString(text)).hasMatch(), text.c_str());
    }

    void versionBoxShowsTheProgramsAddressesAndItsStartFolder() {
        auto fixture = StartProgram("[author]\r\nWebPage=https://example.net/sorakin\r\nMail=me@example.net\r\n");
        gui::CMessageBox::SetNextAnswer(messages::BoxAnswer::Ok);
        fixture->Main().OnCommand(command::kVersion);
        const std::vector<gui::BoxRecord> boxes = gui::CMessageBox::AskedBoxes();
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes.front().buttons, messages::BoxButtons::Ok);
        // Only the beginning and the end are compared in full. The library versions between them
        // depend on the build and are matched by the pattern in versionInformationText.
        const std::string expectedStart = "\nSorakin  Ver.1.00\n\nWebページ ： https://example.net/sorakin\n"
                                          "Eメール ： me@example.net\n\n実行フォルダ ： " +
                                          fixture->Folder() + "\n使用ライブラリ ： KAKASI";
        QVERIFY2(boxes.front().text.starts_with(expectedStart), boxes.front().text.c_str());
        QVERIFY(boxes.front().text.ends_with("\nライセンス ： GPL-2.0-or-later\n\n"));
        // Nothing names the old Windows libraries or an example address.
        QVERIFY(boxes.front().text.find(".dll") == std::string::npos);
        QVERIFY(boxes.front().text.find("example.org") == std::string::npos);
    }

    void exitCommandsEndTheProgram_data() {
        // Three command numbers for one action, so each way out has to end the program alike.
        QTest::addColumn<command::Command>("command");
        QTest::newRow("button") << command::kButtonExit;
        QTest::newRow("menu") << command::kExit;
        QTest::newRow("accelerator") << command::kAccelExit;
    }

    void exitCommandsEndTheProgram() {
        QFETCH(command::Command, command);
        auto fixture = StartProgram();
        // The spy has to exist before the command runs, since it records only signals sent after
        // it was connected.
        QSignalSpy ended(&fixture->Main(), &gui::CMainWindow::ended);
        fixture->Main().OnCommand(command);
        // Waits for the signal, so the test passes whether the window ends within OnCommand or
        // later through the event loop.
        QTRY_COMPARE(ended.count(), 1);
        // The first argument of the first signal, which has to be 0 for a normal end.
        QCOMPARE(ended.front().front().toInt(), 0);
        // Leaving asks no question; a confirmation added to one of the three ways would fail here.
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        // Read after the end, so the option has to be among the settings by the time the signal
        // has arrived.
        QCOMPARE(fixture->SettingsInt("main", "ConvOption"), 1);
    }

    void unknownCommandsDoNothing() {
        auto fixture = StartProgram();
        QSignalSpy ended(&fixture->Main(), &gui::CMainWindow::ended);
        // Values that name no command (an enum class may hold any value of its type).
        for (int number : {-1, static_cast<int>(command::kAccelInfoWindow) + 1, 9999}) {
            fixture->Main().OnCommand(static_cast<command::Command>(number));
        }
        // Gives a queued reaction the chance to arrive. Without it a count of 0 could merely mean
        // that the signal had not been sent yet.
        QCoreApplication::processEvents();
        QCOMPARE(ended.count(), 0);
        QVERIFY(gui::CMessageBox::AskedBoxes().empty());
        QVERIFY(OpenedUrls().urls.isEmpty());
        // Romaji is checked after a default start, so it also has to be checked here: the unknown
        // numbers changed no choice.
        QVERIFY(fixture->Main().IsMenuChecked(command::kRomaji));
    }
};

// The class is defined in a source file and not in a header, so the moc output for its Q_OBJECT
// has to be included below, after the class is complete.
SORAKIN_GUI_TEST(TestMenu);

#include "TestMenu.moc"
