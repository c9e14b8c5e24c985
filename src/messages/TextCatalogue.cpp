// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/TextCatalogue.h"

#include <array>

namespace sorakin::messages {

namespace {

// A line that starts with tabs or spaces keeps them; the templates leave them out.
constexpr std::array kCore{
    // the message page: one line an item, then one a change
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[変換]%1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[復元]%1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "名前：%1 -> %2")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "タグ：(%1)%2 -> %3")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "タグ：(%1)%2")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]名前が長すぎます : %1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム失敗 : %1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム 失敗")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム 失敗 (%1)")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]改行を含むパスは変換できません")},
    CatalogueEntry{
        kMessageContext,
        SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]現在のフォルダが読み取れないため、相対パスは変換できません")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]名前のないパスは変換できません")},
    CatalogueEntry{
        kMessageContext,
        SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dllの読み込みに失敗しました")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dll v2.53以降が必要です")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp_Load() 失敗")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の読み出し mp3infp_Load() 失敗")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages",
                                          "[◆エラー]復元ログの nIndex が壊れています : nIndex=%1 (No%2 を復元します)")},
    CatalogueEntry{
        kMessageContext,
        SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログの No%1 の件数が壊れています : %2=%3 (記録 %4 件)")},
    CatalogueEntry{
        kMessageContext,
        SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログの記録が壊れています : No%1-%2 (%3 がありません)")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]KAKASIの辞書を開けません: %1")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]置換テーブルの書き込み失敗 : %1 (%2)")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の読み出し mp3infp_GetValue() 失敗 : (%1)")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]フォルダの中を読み取れません : %1")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]先に名前が変わるフォルダの中にあります : %1")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : %1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報を保存前に戻せません : %1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]この形式のタグは変換できません : %1")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]複数のストリームを持つOggのタグは変換できません : %1")},
    // a job the user stopped
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[中止]変換を中止しました : 完了 %1 件、残り %2 件")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "[中止]復元を中止しました : 完了 %1 件、残り %2 件")},
    // any other error line: its mark alone
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]%1")},
    // boxes, a line at a time
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "書き込みに失敗しました。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "復元ログが壊れています。")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "読み取れる記録をすべて元に戻すには「無視」を選んでください。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "パス：%1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "ファイルパス：%1")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "ファイル・フォルダが存在しないか、使用中でないか、または読み取り"
                                                      "専用属性になっていないか確認してください。")},
    CatalogueEntry{
        kMessageContext,
        SORAKIN_TRANSLATE_NOOP(
            "Messages",
            "ファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "変換後の名前が長すぎます（255バイトまで）。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "直前の変換を元に戻しますか？")},
    CatalogueEntry{kMessageContext,
                   SORAKIN_TRANSLATE_NOOP("Messages", "ジャーナルを処理できないため、変換も復元も実行できません。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP(
                                        "Messages", "ロックファイルを作成できないため、変換も復元も実行できません。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "変換日時：%1")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "...以降%1箇所の変更")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "ファイルを変換しますか？")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "変換処理が完了しました。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "復元処理が完了しました。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "変換処理を中止しました。")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "復元処理を中止しました。")},
    // the status bar
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "完了")},
    CatalogueEntry{kMessageContext, SORAKIN_TRANSLATE_NOOP("Messages", "処理中( %1 / %2 )...")},
};

} // namespace

std::span<const CatalogueEntry> CoreCatalogue() {
    return kCore;
}

} // namespace sorakin::messages
