// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/WindowCatalogue.h"

#include <array>

namespace sorakin::gui {

namespace {

constexpr std::array kWindow{
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ヘルプファイルを開きますか？")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールソフトを起動しますか？")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "設定の変更内容はソフトの再起動後反映されます。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "元に戻せる変換はありません。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ファイルを開けませんでした。")},
    CatalogueEntry{kWindowContext,
                   QT_TRANSLATE_NOOP("Window", "上のパスを指定すれば、テキストエディタやWebブラウザで開けます。")},
    CatalogueEntry{kWindowContext,
                   QT_TRANSLATE_NOOP("Window", "この種類のファイルを開くソフトは、デスクトップの設定で決められます。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページを開けませんでした。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページを見るにはWebブラウザが必要です。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールソフトを起動できませんでした。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "メールを送るにはメールソフトが必要です。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "選択したファイルを変換しますか？")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "選択したフォルダを変換しますか？")},
    CatalogueEntry{
        kWindowContext,
        QT_TRANSLATE_NOOP("Window", "ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "ファイルを削除しますか？")},
    CatalogueEntry{kWindowContext,
                   QT_TRANSLATE_NOOP("Window", "別のSorakinが同じフォルダで変換または復元を実行中です。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "終わってからもう一度実行してください。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "実行中の処理を中止して終了しますか？")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "「いいえ」を選ぶと、処理が終わってから終了します。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "変換または復元の実行中です。")},
    CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "終わってからもう一度ドロップしてください。")},
    // the version box
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Webページ ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "Eメール ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "実行フォルダ ： %1")},
    messages::CatalogueEntry{kWindowContext, QT_TRANSLATE_NOOP("Window", "使用DLL ： kakasi.dll , mp3infp.dll")},
};

} // namespace

std::span<const messages::CatalogueEntry> WindowCatalogue() {
    return kWindow;
}

} // namespace sorakin::gui
