// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ResourceTables.h"

#include <array>
#include <utility>

#include <QtGlobal>

#include "gui/Commands.h"

namespace sorakin::gui {

namespace {

using namespace sorakin::command;
using command::Command;

// Keeps the window's menu, keys, buttons and status help as constant tables and hands them out
// through read-only functions. The small builders turn a command and a text into the MenuEntry
// shapes that IsSeparator and IsSubmenu tell apart, and MainMenu nests them into a tree on its
// first call. The texts are source strings marked for the "Resources" context; nothing here
// translates them, so a caller looks them up in that context before showing them. A menu item's
// command is also the key by which StatusHelpString finds its help.
MenuEntry Item(Command command, const char* text) {
    return MenuEntry{command, text, {}};
}
// Sets the last field, which Item leaves at its default of false. The entry carries no group
// number: neighbouring radio items form one choice, so the place of an item decides which others
// it excludes.
MenuEntry RadioItem(Command command, const char* text) {
    return MenuEntry{command, text, {}, true};
}
// A text without a command is what makes IsSubmenu true. The entries are taken by value and moved
// into the node, so a popup owns its whole subtree.
MenuEntry Popup(const char* text, std::vector<MenuEntry> entries) {
    return MenuEntry{std::nullopt, text, std::move(entries)};
}
// The default text, nullptr, is the mark IsSeparator tests. A separator also ends a run of radio
// items, so removing one can change behaviour and not just looks.
MenuEntry Separator() {
    return MenuEntry{};
}

// Two keys may lead to one command: Ctrl+O and Alt+O both give kAccelOpen. The key names after the
// tab in the menu texts are separate strings, so a key changed here has to be changed there as
// well.
constexpr std::array kAccelerators{
    AcceleratorEntry{"Ctrl+O", kAccelOpen},
    AcceleratorEntry{"Ctrl+I", kAccelInfoWindow},
    AcceleratorEntry{"Alt+O", kAccelOpen},
    AcceleratorEntry{"Alt+R", kAccelRestore},
    AcceleratorEntry{"F1", kAccelHelp},
    AcceleratorEntry{"Alt+X", kAccelExit},
    AcceleratorEntry{"Ctrl+Shift+O", kOpenFolder},
};

// The left edges go up in steps of kButtonSize: 0, 80, 160, 240, and the last button ends at 240 +
// 80 = 320, which is kClientWidth. These numbers have to change together. Each help text repeats
// the wording of the matching menu command in kHelpStrings; equal source texts in one context
// share one translation, so a change to one copy alone makes a second text to translate.
constexpr std::array kButtons{
    ButtonEntry{kButtonOpen, 0, QT_TRANSLATE_NOOP("Resources", "開く(&O)..."),
                QT_TRANSLATE_NOOP("Resources", "変換するファイルを選択します (ドラッグ&ドロップ可)"),
                QT_TRANSLATE_NOOP("Resources", "開く")},
    ButtonEntry{kButtonRestore, 80, QT_TRANSLATE_NOOP("Resources", "復元(&R)"),
                QT_TRANSLATE_NOOP("Resources", "直前の変換を元に戻します"), QT_TRANSLATE_NOOP("Resources", "復元")},
    ButtonEntry{kButtonHelp, 160, QT_TRANSLATE_NOOP("Resources", "ヘルプ(F1)..."),
                QT_TRANSLATE_NOOP("Resources", "ヘルプファイルを開きます"), QT_TRANSLATE_NOOP("Resources", "ヘルプ")},
    ButtonEntry{kButtonExit, 240, QT_TRANSLATE_NOOP("Resources", "終了(&X)"),
                QT_TRANSLATE_NOOP("Resources", "ソフトを終了します"), QT_TRANSLATE_NOOP("Resources", "終了")},
};

// The text points to a string literal, which lets the table be constexpr and keeps the pointer
// valid for the whole run.
struct HelpString {
    Command command;
    const char* text;
};

// Each command used in MainMenu has a row here; a new menu item without one gets nullptr from
// StatusHelpString. The order matters only if a command is entered twice, when the upper row wins.
constexpr std::array kHelpStrings{
    HelpString{kOpen, QT_TRANSLATE_NOOP("Resources", "変換するファイルを選択します (ドラッグ&ドロップ可)")},
    HelpString{kOpenFolder, QT_TRANSLATE_NOOP("Resources", "変換するフォルダを選択します (ドラッグ&ドロップ可)")},
    HelpString{kRestore, QT_TRANSLATE_NOOP("Resources", "直前の変換を元に戻します")},
    HelpString{kExit, QT_TRANSLATE_NOOP("Resources", "ソフトを終了します")},
    HelpString{kInfoWindow, QT_TRANSLATE_NOOP("Resources", "情報ウィンドウの表示/非表示を切り換えます")},
    HelpString{kShowLog, QT_TRANSLATE_NOOP("Resources", "復元用ログファイルを開きます")},
    HelpString{kDeleteLog, QT_TRANSLATE_NOOP("Resources", "復元用ログファイルを削除します")},
    HelpString{kRomaji, QT_TRANSLATE_NOOP("Resources", "ローマ字に変換します")},
    HelpString{kHalfWidthKatakana, QT_TRANSLATE_NOOP("Resources", "半角カタカナに変換します")},
    HelpString{kConvertTags, QT_TRANSLATE_NOOP("Resources", "音楽ファイル等のタグデータを変換します")},
    HelpString{kConvertSubFolders,
               QT_TRANSLATE_NOOP("Resources", "フォルダの中のファイルやフォルダもすべて変換します")},
    HelpString{kEditBeforeTable, QT_TRANSLATE_NOOP("Resources", "変換前の置き換え設定ファイルを編集します")},
    HelpString{kEditAfterTable, QT_TRANSLATE_NOOP("Resources", "変換後の置き換え設定ファイルを編集します")},
    HelpString{kEditFilenameTable,
               QT_TRANSLATE_NOOP("Resources", "ファイル名の変換後の置き換え設定ファイルを編集します")},
    HelpString{kConfirmConversion, QT_TRANSLATE_NOOP("Resources", "変換前に確認ダイアログを表示します")},
    HelpString{kConfirmRestore, QT_TRANSLATE_NOOP("Resources", "復元前に確認ダイアログを表示します")},
    HelpString{kNoticeAfterJob, QT_TRANSLATE_NOOP("Resources", "変換・復元後にダイアログを表示します")},
    HelpString{kPreviewBeforeJob, QT_TRANSLATE_NOOP("Resources", "変換前に変換後の名前の一覧を表示します")},
    HelpString{kReadingKakasi, QT_TRANSLATE_NOOP("Resources", "KAKASI の辞書で読み方を調べます")},
    HelpString{kReadingMecab, QT_TRANSLATE_NOOP("Resources", "MeCab の辞書で読み方を調べます")},
    HelpString{kRomajiKakasi, QT_TRANSLATE_NOOP("Resources", "KAKASI が書くとおりのローマ字にします")},
    HelpString{kRomajiHepburn, QT_TRANSLATE_NOOP("Resources", "ヘボン式で書きます (長音は書きません)")},
    HelpString{kRomajiHepburnMacron, QT_TRANSLATE_NOOP("Resources", "ヘボン式で、長音に記号を付けて書きます")},
    HelpString{kRomajiWapuro, QT_TRANSLATE_NOOP("Resources", "かなをキーで打つとおりに書きます")},
    HelpString{kCaseAsWritten, QT_TRANSLATE_NOOP("Resources", "ローマ字は小文字、英字は元のままにします")},
    HelpString{kCaseTitle, QT_TRANSLATE_NOOP("Resources", "単語の最初の文字を大文字にします")},
    HelpString{kCaseLower, QT_TRANSLATE_NOOP("Resources", "英字もすべて小文字にします")},
    HelpString{kSpacingAsSplit, QT_TRANSLATE_NOOP("Resources", "辞書が分けたとおりに単語を区切ります")},
    HelpString{kSpacingWords, QT_TRANSLATE_NOOP("Resources", "語尾は単語につなげ、助詞は離して書きます")},
    HelpString{kSpacingNone, QT_TRANSLATE_NOOP("Resources", "単語の間に空白を入れません")},
    HelpString{kParticlesAsSpoken, QT_TRANSLATE_NOOP("Resources", "助詞の は・へ・を を発音どおりに書きます")},
    HelpString{kHelp, QT_TRANSLATE_NOOP("Resources", "ヘルプファイルを開きます")},
    HelpString{kWebPage, QT_TRANSLATE_NOOP("Resources", "作者Webページを開きます")},
    HelpString{kSendMail, QT_TRANSLATE_NOOP("Resources", "作者宛にメールを作成します")},
    HelpString{kVersion, QT_TRANSLATE_NOOP("Resources", "バージョン情報を表示します")},
};

} // namespace

// The tree is built at the first call and kept until the program ends, so callers share one object
// and may hold references to its nodes. The language makes other threads wait while the first one
// builds it.
const std::vector<MenuEntry>& MainMenu() {
    // Position decides the radio choices. In the romaji popup the separators cut ten radio items
    // into choices of four, three and three, matching kRomajiStyleItems, kLetterCaseItems and
    // kSpacingItems; without the first separator, style and letter case would become one choice of
    // seven. The particles are a plain Item because their mark stands alone. The letter after & is
    // the mnemonic, and no popup uses a letter twice, so pressing it picks one entry at once.
    static const std::vector<MenuEntry> menu{
        Popup(QT_TRANSLATE_NOOP("Resources", "ファイル(&F)"),
              {
                  Item(kOpen, QT_TRANSLATE_NOOP("Resources", "開く（変換）(&O)...\tCtrl+O")),
                  Item(kOpenFolder, QT_TRANSLATE_NOOP("Resources", "フォルダを開く（変換）(&F)...\tCtrl+Shift+O")),
                  Item(kRestore, QT_TRANSLATE_NOOP("Resources", "復元(&R)")),
                  Separator(),
                  Item(kExit, QT_TRANSLATE_NOOP("Resources", "終了(&X)\tAlt+F4")),
              }),
        Popup(QT_TRANSLATE_NOOP("Resources", "表示(&V)"),
              {
                  Popup(QT_TRANSLATE_NOOP("Resources", "情報ウィンドウ(&I)"),
                        {Item(kInfoWindow, QT_TRANSLATE_NOOP("Resources", "表示する(&V)...\tCtrl+I"))}),
                  Separator(),
                  Popup(QT_TRANSLATE_NOOP("Resources", "復元用ログファイル(&L)"),
                        {
                            Item(kShowLog, QT_TRANSLATE_NOOP("Resources", "表示する(&V)...")),
                            Separator(),
                            Item(kDeleteLog, QT_TRANSLATE_NOOP("Resources", "ログデータを削除する(&D)")),
                        }),
              }),
        Popup(
            QT_TRANSLATE_NOOP("Resources", "設定(&S)"),
            {
                Popup(QT_TRANSLATE_NOOP("Resources", "変換(&C)"),
                      {
                          RadioItem(kRomaji, QT_TRANSLATE_NOOP("Resources", "ローマ字(&R)")),
                          RadioItem(kHalfWidthKatakana, QT_TRANSLATE_NOOP("Resources", "半角カタカナ(&K)")),
                          Separator(),
                          Item(kConvertTags, QT_TRANSLATE_NOOP("Resources", "タグの変換を行う(&T)")),
                          Item(kConvertSubFolders, QT_TRANSLATE_NOOP("Resources", "フォルダの中も変換する(&S)")),
                          Separator(),
                          Popup(QT_TRANSLATE_NOOP("Resources", "置き換え(&E)"),
                                {
                                    Item(kEditBeforeTable, QT_TRANSLATE_NOOP("Resources", "変換前置き換え(&B)...")),
                                    Item(kEditAfterTable, QT_TRANSLATE_NOOP("Resources", "変換後置き換え(&A)...")),
                                    Item(kEditFilenameTable,
                                         QT_TRANSLATE_NOOP("Resources", "ファイル名変換後置き換え(&F)...")),
                                }),
                      }),
                Popup(QT_TRANSLATE_NOOP("Resources", "読み方の辞書(&Y)"),
                      {
                          RadioItem(kReadingKakasi, QT_TRANSLATE_NOOP("Resources", "KAKASI(&K)")),
                          RadioItem(kReadingMecab, QT_TRANSLATE_NOOP("Resources", "MeCab(&M)")),
                      }),
                Popup(QT_TRANSLATE_NOOP("Resources", "ローマ字の書き方(&R)"),
                      {
                          RadioItem(kRomajiKakasi, QT_TRANSLATE_NOOP("Resources", "KAKASI のまま(&K)")),
                          RadioItem(kRomajiHepburn, QT_TRANSLATE_NOOP("Resources", "ヘボン式(&H)")),
                          RadioItem(kRomajiHepburnMacron, QT_TRANSLATE_NOOP("Resources", "ヘボン式（長音記号）(&M)")),
                          RadioItem(kRomajiWapuro, QT_TRANSLATE_NOOP("Resources", "ワープロ式(&W)")),
                          Separator(),
                          RadioItem(kCaseAsWritten, QT_TRANSLATE_NOOP("Resources", "大文字・小文字はそのまま(&A)")),
                          RadioItem(kCaseTitle, QT_TRANSLATE_NOOP("Resources", "単語の頭を大文字(&T)")),
                          RadioItem(kCaseLower, QT_TRANSLATE_NOOP("Resources", "すべて小文字(&L)")),
                          Separator(),
                          RadioItem(kSpacingAsSplit, QT_TRANSLATE_NOOP("Resources", "単語の区切りはそのまま(&S)")),
                          RadioItem(kSpacingWords, QT_TRANSLATE_NOOP("Resources", "単語ごとに区切る(&B)")),
                          RadioItem(kSpacingNone, QT_TRANSLATE_NOOP("Resources", "区切らない(&N)")),
                          Separator(),
                          Item(kParticlesAsSpoken,
                               QT_TRANSLATE_NOOP("Resources", "助詞 は・へ・を を wa・e・o と書く(&P)")),
                      }),
                Popup(
                    QT_TRANSLATE_NOOP("Resources", "確認ダイアログ(&D)"),
                    {
                        Item(kConfirmConversion,
                             QT_TRANSLATE_NOOP("Resources", "変換前に確認ダイアログを表示する(&C)")),
                        Item(kConfirmRestore, QT_TRANSLATE_NOOP("Resources", "復元前に確認ダイアログを表示する(&R)")),
                        Item(kNoticeAfterJob, QT_TRANSLATE_NOOP("Resources", "変換・復元後にダイアログを表示する(&A)")),
                        Item(kPreviewBeforeJob, QT_TRANSLATE_NOOP("Resources", "変換前に結果を一覧表示する(&P)")),
                    }),
            }),
        Popup(QT_TRANSLATE_NOOP("Resources", "ヘルプ(&H)"),
              {
                  Item(kHelp, QT_TRANSLATE_NOOP("Resources", "ヘルプファイルを開く(&O)...\tF1")),
                  Item(kWebPage, QT_TRANSLATE_NOOP("Resources", "作者Webページ(&W)...")),
                  Item(kSendMail, QT_TRANSLATE_NOOP("Resources", "メールを送る(&M)...")),
                  Separator(),
                  Item(kVersion, QT_TRANSLATE_NOOP("Resources", "バージョン情報(&A)")),
              }),
    };
    return menu;
}

// The span looks into a static array, so nothing is copied and it stays valid for the whole run.
std::span<const AcceleratorEntry> MainAccelerators() {
    return kAccelerators;
}

// Compares row by row from the top and gives back the source text, which still has to be
// translated before it is shown.
const char* StatusHelpString(Command command) {
    for (const HelpString& help : kHelpStrings) {
        if (help.command == command) {
            return help.text;
        }
    }
    // Reached when no row matches, so a caller has to test the result before making a string of
    // it.
    return nullptr;
}

// The rows run from left to right, in the order of their left edges.
std::span<const ButtonEntry> MainButtons() {
    return kButtons;
}

} // namespace sorakin::gui
