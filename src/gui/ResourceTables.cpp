#include "gui/ResourceTables.h"

#include <array>
#include <utility>

#include "gui/Commands.h"

namespace sorakin::gui {

namespace {

using namespace sorakin::command;

MenuEntry Item(int number, const char* text) {
    return MenuEntry{number, text, {}};
}
MenuEntry Popup(const char* text, std::vector<MenuEntry> entries) {
    return MenuEntry{0, text, std::move(entries)};
}
MenuEntry Separator() {
    return MenuEntry{};
}

constexpr std::array kAccelerators{
    AcceleratorEntry{"Ctrl+O", kAccelOpen}, AcceleratorEntry{"Ctrl+I", kAccelInfoWindow},
    AcceleratorEntry{"Alt+O", kAccelOpen},  AcceleratorEntry{"Alt+R", kAccelRestore},
    AcceleratorEntry{"F1", kAccelHelp},     AcceleratorEntry{"Alt+X", kAccelExit},
};

constexpr std::array kButtons{
    ButtonEntry{kButtonOpen, 0, "開く(&O)...", "変換するファイルを選択します (ドラッグ&ドロップ可)"},
    ButtonEntry{kButtonRestore, 80, "復元(&R)", "直前の変換を元に戻します"},
    ButtonEntry{kButtonHelp, 160, "ヘルプ(F1)...", "ヘルプファイルを開きます"},
    ButtonEntry{kButtonExit, 240, "終了(&X)", "ソフトを終了します"},
};

struct HelpString {
    int command;
    const char* text;
};

constexpr std::array kHelpStrings{
    HelpString{kOpen, "変換するファイルを選択します (ドラッグ&ドロップ可)"},
    HelpString{kRestore, "直前の変換を元に戻します"},
    HelpString{kExit, "ソフトを終了します"},
    HelpString{kInfoWindow, "情報ウィンドウの表示/非表示を切り換えます"},
    HelpString{kShowLog, "復元用ログファイルを開きます"},
    HelpString{kDeleteLog, "復元用ログファイルを削除します"},
    HelpString{kRomaji, "ローマ字に変換します"},
    HelpString{kHalfWidthKatakana, "半角カタカナに変換します"},
    HelpString{kConvertTags, "音楽ファイル等のタグデータを変換します"},
    HelpString{kConvertSubFolders, "フォルダの中のファイルやフォルダもすべて変換します"},
    HelpString{kEditBeforeTable, "変換前の置き換え設定ファイルを編集します"},
    HelpString{kEditAfterTable, "変換後の置き換え設定ファイルを編集します"},
    HelpString{kEditFilenameTable, "ファイル名の変換後の置き換え設定ファイルを編集します"},
    HelpString{kConfirmConversion, "変換前に確認ダイアログを表示します"},
    HelpString{kConfirmRestore, "復元前に確認ダイアログを表示します"},
    HelpString{kNoticeAfterJob, "変換・復元後にダイアログを表示します"},
    HelpString{kPreviewBeforeJob, "変換前に変換後の名前の一覧を表示します"},
    HelpString{kHelp, "ヘルプファイルを開きます"},
    HelpString{kWebPage, "作者Webページを開きます"},
    HelpString{kSendMail, "作者宛にメールを作成します"},
    HelpString{kVersion, "バージョン情報を表示します"},
};

} // namespace

const std::vector<MenuEntry>& MainMenu() {
    static const std::vector<MenuEntry> menu{
        Popup("ファイル(&F)",
              {
                  Item(kOpen, "開く（変換）(&O)...\tCtr+O"),
                  Item(kRestore, "復元(&R)"),
                  Separator(),
                  Item(kExit, "終了(&X)\tAlt+F4"),
              }),
        Popup("表示(&V)",
              {
                  Popup("情報ウィンドウ(&I)", {Item(kInfoWindow, "表示する(&V)...\tCtrl+I")}),
                  Separator(),
                  Popup("復元用ログファイル(&L)",
                        {
                            Item(kShowLog, "表示する(&V)..."),
                            Separator(),
                            Item(kDeleteLog, "ログデータを削除する(&D)"),
                        }),
              }),
        Popup("設定(&S)",
              {
                  Popup("変換(&C)",
                        {
                            Item(kRomaji, "ローマ字(&R)"),
                            Item(kHalfWidthKatakana, "半角カタカナ(&K)"),
                            Separator(),
                            Item(kConvertTags, "タグの変換を行う(&T)"),
                            Item(kConvertSubFolders, "フォルダの中も変換する(&S)"),
                            Separator(),
                            Popup("置き換え(&R)",
                                  {
                                      Item(kEditBeforeTable, "変換前置き換え(&B)..."),
                                      Item(kEditAfterTable, "変換後置き換え(&A)..."),
                                      Item(kEditFilenameTable, "ファイル名変換後置き換え(&F)..."),
                                  }),
                        }),
                  Popup("確認ダイアログ(&D)",
                        {
                            Item(kConfirmConversion, "変換前に確認ダイアログを表示する(&C)"),
                            Item(kConfirmRestore, "復元前に確認ダイアログを表示する(&R)"),
                            Item(kNoticeAfterJob, "変換・復元後にダイアログを表示する(&A)"),
                            Item(kPreviewBeforeJob, "変換前に結果を一覧表示する(&P)"),
                        }),
              }),
        Popup("ヘルプ(&H)",
              {
                  Item(kHelp, "ヘルプファイルを開く(&O)...\tF1"),
                  Item(kWebPage, "作者Webページ(&W)..."),
                  Item(kSendMail, "メールを送る(&M)..."),
                  Separator(),
                  Item(kVersion, "バージョン情報(&A)"),
              }),
    };
    return menu;
}

std::span<const AcceleratorEntry> MainAccelerators() {
    return kAccelerators;
}

const char* StatusHelpString(int command) {
    for (const HelpString& help : kHelpStrings) {
        if (help.command == command) {
            return help.text;
        }
    }
    return nullptr;
}

std::span<const ButtonEntry> MainButtons() {
    return kButtons;
}

} // namespace sorakin::gui
