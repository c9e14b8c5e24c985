// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The commands of the buttons, the menu "MAIN_MENU" and the accelerators "MAIN_ACCEL".

namespace sorakin::command {

enum class Command {
    // the four buttons
    kButtonOpen,
    kButtonRestore,
    kButtonHelp,
    kButtonExit,
    // the menu
    kOpen,
    kOpenFolder,
    kRestore,
    kExit,
    kInfoWindow,
    kShowLog,
    kDeleteLog,
    kRomaji,
    kHalfWidthKatakana,
    kConvertTags,
    kConvertSubFolders,
    kEditBeforeTable,
    kEditAfterTable,
    kEditFilenameTable,
    kConfirmConversion,
    kConfirmRestore,
    kNoticeAfterJob,
    kPreviewBeforeJob,
    kReadingKakasi,
    kReadingMecab,
    kRomajiKakasi,
    kRomajiHepburn,
    kRomajiHepburnMacron,
    kRomajiWapuro,
    kCaseAsWritten,
    kCaseTitle,
    kCaseLower,
    kSpacingAsSplit,
    kSpacingWords,
    kSpacingNone,
    kParticlesAsSpoken,
    kHelp,
    kWebPage,
    kSendMail,
    kVersion,
    // the accelerators
    kAccelOpen,
    kAccelRestore,
    kAccelExit,
    kAccelHelp,
    kAccelInfoWindow,
};

using enum Command;

} // namespace sorakin::command
