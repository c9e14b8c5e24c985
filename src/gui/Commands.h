// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Command numbers of the buttons, the menu "MAIN_MENU" and the accelerators "MAIN_ACCEL".

namespace sorakin::command {

inline constexpr int kButtonOpen = 101;
inline constexpr int kButtonRestore = 102;
inline constexpr int kButtonHelp = 103;
inline constexpr int kButtonExit = 104;

inline constexpr int kOpen = 202;
inline constexpr int kRestore = 203;
inline constexpr int kExit = 204;
inline constexpr int kInfoWindow = 215;
inline constexpr int kShowLog = 217;
inline constexpr int kDeleteLog = 218;
inline constexpr int kRomaji = 220;
inline constexpr int kHalfWidthKatakana = 221;
inline constexpr int kConvertTags = 229;
inline constexpr int kConvertSubFolders = 233;
inline constexpr int kEditBeforeTable = 230;
inline constexpr int kEditAfterTable = 231;
inline constexpr int kEditFilenameTable = 232;
inline constexpr int kConfirmConversion = 240;
inline constexpr int kConfirmRestore = 241;
inline constexpr int kNoticeAfterJob = 242;
inline constexpr int kPreviewBeforeJob = 243;
inline constexpr int kHelp = 280;
inline constexpr int kWebPage = 281;
inline constexpr int kSendMail = 282;
inline constexpr int kVersion = 283;

inline constexpr int kAccelOpen = 301;
inline constexpr int kAccelRestore = 302;
inline constexpr int kAccelExit = 303;
inline constexpr int kAccelHelp = 304;
inline constexpr int kAccelInfoWindow = 305;

} // namespace sorakin::command
