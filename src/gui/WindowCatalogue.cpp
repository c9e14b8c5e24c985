// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/WindowCatalogue.h"

#include <array>

namespace sorakin::gui {

namespace {

constexpr std::array kWindow{
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ヘルプファイルを開きますか？")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールソフトを起動しますか？")},
    messages::CatalogueEntry{kWindowContext,
                             QT_TRANSLATE_NOOP("Window", "設定の変更内容はソフトの再起動後反映されます。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "元に戻せる変換はありません。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ファイルを開けませんでした。")},
    messages::CatalogueEntry{
        kWindowContext, QT_TRANSLATE_NOOP("Window", "上のパスを指定すれば、テキストエディタやWebブラウザで開けます。")},
    messages::CatalogueEntry{
        kWindowContext,
        QT_TRANSLATE_NOOP("Window", "この種類のファイルを開くソフトは、デスクトップの設定で決められます。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページを開けませんでした。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページを見るにはWebブラウザが必要です。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールソフトを起動できませんでした。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールを送るにはメールソフトが必要です。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "選択したファイルを変換しますか？")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "選択したフォルダを変換しますか？")},
    // beneath a question, after the names of the first items
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ほか %1 件")},
    messages::CatalogueEntry{
        kWindowContext,
        QT_TRANSLATE_NOOP("Window", "ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ファイルを削除しますか？")},
    messages::CatalogueEntry{kWindowContext,
                             QT_TRANSLATE_NOOP("Window", "別のSorakinが同じフォルダで変換または復元を実行中です。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "終わってからもう一度実行してください。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "実行中の処理を中止して終了しますか？")},
    messages::CatalogueEntry{kWindowContext,
                             QT_TRANSLATE_NOOP("Window", "「いいえ」を選ぶと、処理が終わってから終了します。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "変換または復元の実行中です。")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "終わってからもう一度ドロップしてください。")},
    // the version box
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページ ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Eメール ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "実行フォルダ ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "使用ライブラリ ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ライセンス ： %1")},
};

} // namespace

std::span<const messages::CatalogueEntry> WindowCatalogue() {
    return kWindow;
}

} // namespace sorakin::gui
