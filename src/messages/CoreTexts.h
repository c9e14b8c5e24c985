// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every fixed text the core shows (message lines, boxes, status texts), each
// written once: the code fills them (FillText) and the catalogue lists them for
// the translators. %1, %2 ... stand for the parts that vary. The translation
// tools read the texts here (SORAKIN_TRANSLATE_NOOP).

#include "messages/TextCatalogue.h"

namespace sorakin::messages::texts {

// The message page: one line an item, then one a change (indented by a tab).
inline constexpr const char* kConvertItem = SORAKIN_TRANSLATE_NOOP("Messages", "[変換]%1");
// The mark is a fixed piece at the start of the line, so it alone tells this template from the one
// for a converted item.
inline constexpr const char* kRestoreItem = SORAKIN_TRANSLATE_NOOP("Messages", "[復元]%1");
// The tab that indents a change is not part of the text: TranslateLine sets leading tabs and
// spaces aside before matching and puts them back after.
inline constexpr const char* kNameChange = SORAKIN_TRANSLATE_NOOP("Messages", "名前：%1 -> %2");
// Has to stand before kTagRestored in the catalogue. "タグ：(T)a -> b" fits both; here it gives "T",
// "a" and "b", while kTagRestored would take "a -> b" as one part.
inline constexpr const char* kTagChange = SORAKIN_TRANSLATE_NOOP("Messages", "タグ：(%1)%2 -> %3");
inline constexpr const char* kTagRestored = SORAKIN_TRANSLATE_NOOP("Messages", "タグ：(%1)%2");

// Error lines.
inline constexpr const char* kNameTooLong = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]名前が長すぎます : %1");
// No space inside リネーム失敗 here, unlike the next two texts. The spelling is what Match compares, so
// lines of one never fit the other.
inline constexpr const char* kRenameFailedFor = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム失敗 : %1");
// Without a varying part this fits only the exact line; one that goes on with a reason in
// parentheses falls through to kRenameFailedBecause.
inline constexpr const char* kRenameFailed = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム 失敗");
inline constexpr const char* kRenameFailedBecause = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]リネーム 失敗 (%1)");
inline constexpr const char* kPathWithLineBreak =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]改行を含むパスは変換できません");
inline constexpr const char* kRelativePathUnreadable =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]現在のフォルダが読み取れないため、相対パスは変換できません");
inline constexpr const char* kPathWithoutName =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]名前のないパスは変換できません");
inline constexpr const char* kTagLibraryNotLoaded =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dllが読み込まれていないため、タグ情報を復元できません");
inline constexpr const char* kTagLibraryLoadFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dllの読み込みに失敗しました");
// The required version is written into the text, so a change of it changes the key that the
// translation is looked up by.
inline constexpr const char* kTagLibraryTooOld =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp.dll v2.53以降が必要です");
inline constexpr const char* kTagLoadFailed = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]mp3infp_Load() 失敗");
inline constexpr const char* kTagReadLoadFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の読み出し mp3infp_Load() 失敗");
inline constexpr const char* kTagSetFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の設定 mp3infp_SetValue() 失敗");
inline constexpr const char* kTagSaveFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗");
// With the parts "7" and "3" the line ends in "nIndex=7 (No3 を復元します)".
inline constexpr const char* kDamagedIndex =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログの nIndex が壊れています : nIndex=%1 (No%2 を復元します)");
// Four parts, given to FillText in the order of their numbers: "2", "n", "9", "5" give "No2
// の件数が壊れています : n=9 (記録 5 件)".
inline constexpr const char* kDamagedCount =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログの No%1 の件数が壊れています : %2=%3 (記録 %4 件)");
// The first "-" after No ends %1, so "No3-12" splits into 3 and 12.
inline constexpr const char* kDamagedRecord =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログの記録が壊れています : No%1-%2 (%3 がありません)");
inline constexpr const char* kDictionaryUnreadable =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]KAKASIの辞書を開けません: %1");
inline constexpr const char* kReadingEngineMissing =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]MeCabを使えません: %1 (%2 をインストールしてください)");
// %1 ends at the first " (". For "a (1).txt (x)" the parts are "a" and "1).txt (x", and a
// translation that keeps "%1 (%2)" still puts the same text together.
inline constexpr const char* kTableWriteFailed =

    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]置換テーブルの書き込み失敗 : %1 (%2)");
inline constexpr const char* kTagGetFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の読み出し mp3infp_GetValue() 失敗 : (%1)");
inline constexpr const char* kFolderUnreadable =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]フォルダの中を読み取れません : %1");
inline constexpr const char* kInsideRenamedFolder =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]先に名前が変わるフォルダの中にあります : %1");
// The " : " and the part after it separate this from kTagSaveFailed, which fits only a line that
// ends at 失敗.
inline constexpr const char* kTagSaveFailedFor =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗 : %1");
inline constexpr const char* kTagNotPutBack =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]タグ情報を保存前に戻せません : %1");
inline constexpr const char* kTagLeftAlone =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]この形式のタグは変換できません : %1");
inline constexpr const char* kMultiplexedOggLeftAlone =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]複数のストリームを持つOggのタグは変換できません : %1");
inline constexpr const char* kLogWriteFailed =
    SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]復元ログ sorakin.log の書き込み失敗 : %1");
// A job the user stopped.
inline constexpr const char* kConversionStopped =
    SORAKIN_TRANSLATE_NOOP("Messages", "[中止]変換を中止しました : 完了 %1 件、残り %2 件");
// The parts "5" and "3" give "完了 5 件、残り 3 件"; the counts are passed as text, since FillText takes
// string views.
inline constexpr const char* kRestoreStopped =
    SORAKIN_TRANSLATE_NOOP("Messages", "[中止]復元を中止しました : 完了 %1 件、残り %2 件");
// Any other error line: its mark alone.
inline constexpr const char* kError = SORAKIN_TRANSLATE_NOOP("Messages", "[◆エラー]%1");

// Boxes, a line at a time.
inline constexpr const char* kWriteFailed = SORAKIN_TRANSLATE_NOOP("Messages", "書き込みに失敗しました。");
inline constexpr const char* kLogDamaged = SORAKIN_TRANSLATE_NOOP("Messages", "復元ログが壊れています。");
inline constexpr const char* kIgnoreRestoresTheRest =
    SORAKIN_TRANSLATE_NOOP("Messages", "読み取れる記録をすべて元に戻すには「無視」を選んでください。");
inline constexpr const char* kPathLine = SORAKIN_TRANSLATE_NOOP("Messages", "パス：%1");
// Match ties the first piece to the start of the line, so kPathLine does not take this line
// although it contains "パス：".
inline constexpr const char* kFilePathLine = SORAKIN_TRANSLATE_NOOP("Messages", "ファイルパス：%1");
inline constexpr const char* kCheckItem = SORAKIN_TRANSLATE_NOOP(
    "Messages",
    "ファイル・フォルダが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。");
// Must stay free of "\n": Translate splits a text there before matching, so a template with a line
// break inside would never fit.
inline constexpr const char* kCheckFile = SORAKIN_TRANSLATE_NOOP(
    "Messages", "ファイルが存在しないか、使用中でないか、または読み取り専用属性になっていないか確認してください。");
inline constexpr const char* kConvertedNameTooLong =
    SORAKIN_TRANSLATE_NOOP("Messages", "変換後の名前が長すぎます（255バイトまで）。");
inline constexpr const char* kRestoreQuestion = SORAKIN_TRANSLATE_NOOP("Messages", "直前の変換を元に戻しますか？");
inline constexpr const char* kJournalStops =
    SORAKIN_TRANSLATE_NOOP("Messages", "ジャーナルを処理できないため、変換も復元も実行できません。");
inline constexpr const char* kLockFileStops =
    SORAKIN_TRANSLATE_NOOP("Messages", "ロックファイルを作成できないため、変換も復元も実行できません。");
// A part such as this date can be shown in another form by calling FormatPart with this exact text
// and argument 1.
inline constexpr const char* kConvertedOn = SORAKIN_TRANSLATE_NOOP("Messages", "変換日時：%1");
// The part sits between two fixed pieces: "12" gives "...以降12箇所の変更".
inline constexpr const char* kMoreChanges = SORAKIN_TRANSLATE_NOOP("Messages", "...以降%1箇所の変更");
inline constexpr const char* kConvertQuestion = SORAKIN_TRANSLATE_NOOP("Messages", "ファイルを変換しますか？");
inline constexpr const char* kConversionDone = SORAKIN_TRANSLATE_NOOP("Messages", "変換処理が完了しました。");
inline constexpr const char* kRestoreDone = SORAKIN_TRANSLATE_NOOP("Messages", "復元処理が完了しました。");
inline constexpr const char* kConversionAborted = SORAKIN_TRANSLATE_NOOP("Messages", "変換処理を中止しました。");
inline constexpr const char* kRestoreAborted = SORAKIN_TRANSLATE_NOOP("Messages", "復元処理を中止しました。");

// The status bar.
inline constexpr const char* kDone = SORAKIN_TRANSLATE_NOOP("Messages", "完了");
// The spaces around the numbers belong to the fixed pieces: "3" and "10" give "処理中( 3 / 10 )...",
// and a line without those spaces would not match.
inline constexpr const char* kWorking = SORAKIN_TRANSLATE_NOOP("Messages", "処理中( %1 / %2 )...");

} // namespace sorakin::messages::texts
