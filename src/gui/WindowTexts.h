// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines of the boxes the window composes itself, each written once: the
// code fills them (messages::FillText) and the window's catalogue lists them
// as templates for the shown-text translator. The translation tools read them
// here (QT_TRANSLATE_NOOP). %1 stands for the part that varies.

#include <QtGlobal>

namespace sorakin::gui::texts {

inline constexpr const char* kHelpQuestion = QT_TRANSLATE_NOOP("Window", "ヘルプファイルを開きますか？");
inline constexpr const char* kMailQuestion = QT_TRANSLATE_NOOP("Window", "メールソフトを起動しますか？");
inline constexpr const char* kTableNotice =
    QT_TRANSLATE_NOOP("Window", "設定の変更内容はソフトの再起動後反映されます。");
inline constexpr const char* kNothingToRestore = QT_TRANSLATE_NOOP("Window", "元に戻せる変換はありません。");
// What the desktop could not open: the first line, then the file or address,
// then what to do.
inline constexpr const char* kFileNotOpened = QT_TRANSLATE_NOOP("Window", "ファイルを開けませんでした。");
inline constexpr const char* kOpenByPath =
    QT_TRANSLATE_NOOP("Window", "上のパスを指定すれば、テキストエディタやWebブラウザで開けます。");
inline constexpr const char* kDesktopChoosesOpener =
    QT_TRANSLATE_NOOP("Window", "この種類のファイルを開くソフトは、デスクトップの設定で決められます。");
inline constexpr const char* kWebPageNotOpened = QT_TRANSLATE_NOOP("Window", "Webページを開けませんでした。");
inline constexpr const char* kWebPageAdvice = QT_TRANSLATE_NOOP("Window", "Webページを見るにはWebブラウザが必要です。");
inline constexpr const char* kMailNotStarted = QT_TRANSLATE_NOOP("Window", "メールソフトを起動できませんでした。");
inline constexpr const char* kMailAdvice = QT_TRANSLATE_NOOP("Window", "メールを送るにはメールソフトが必要です。");
// The questions before a job of the Open commands (a drop asks the core's).
inline constexpr const char* kOpenQuestion = QT_TRANSLATE_NOOP("Window", "選択したファイルを変換しますか？");
inline constexpr const char* kOpenFoldersQuestion = QT_TRANSLATE_NOOP("Window", "選択したフォルダを変換しますか？");
// Beneath a question, after the names of the first items.
inline constexpr const char* kMoreItems = QT_TRANSLATE_NOOP("Window", "ほか %1 件");
inline constexpr const char* kDeleteLogWarning =
    QT_TRANSLATE_NOOP("Window", "ログファイルを削除すると、以前変換したファイルの変更は元に戻せなくなります。");
inline constexpr const char* kDeleteLogQuestion = QT_TRANSLATE_NOOP("Window", "ファイルを削除しますか？");
inline constexpr const char* kOtherProgramRunning =
    QT_TRANSLATE_NOOP("Window", "別のSorakinが同じフォルダで変換または復元を実行中です。");
inline constexpr const char* kTryAgainLater = QT_TRANSLATE_NOOP("Window", "終わってからもう一度実行してください。");
// Closing the window during a job.
inline constexpr const char* kStopAndClose = QT_TRANSLATE_NOOP("Window", "実行中の処理を中止して終了しますか？");
inline constexpr const char* kNoWaitsForTheJob =
    QT_TRANSLATE_NOOP("Window", "「いいえ」を選ぶと、処理が終わってから終了します。");
// A drop during a job.
inline constexpr const char* kBusyLine = QT_TRANSLATE_NOOP("Window", "変換または復元の実行中です。");
inline constexpr const char* kBusyAdvice = QT_TRANSLATE_NOOP("Window", "終わってからもう一度ドロップしてください。");
// The version box.
inline constexpr const char* kWebPageLine = QT_TRANSLATE_NOOP("Window", "Webページ ： %1");
inline constexpr const char* kMailLine = QT_TRANSLATE_NOOP("Window", "Eメール ： %1");
inline constexpr const char* kStartFolderLine = QT_TRANSLATE_NOOP("Window", "実行フォルダ ： %1");
inline constexpr const char* kLibrariesLine = QT_TRANSLATE_NOOP("Window", "使用ライブラリ ： %1");
inline constexpr const char* kLicenceLine = QT_TRANSLATE_NOOP("Window", "ライセンス ： %1");

} // namespace sorakin::gui::texts
