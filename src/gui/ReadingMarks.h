// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu items of the reading choice: the engine, the romaji style, the
// letter case and the spacing are each one choice of radio items, the
// particles one check mark. Which item stands for which value, both ways.

#include <array>

#include "gui/Commands.h"
#include "text/ReadingChoice.h"

namespace sorakin::gui {

inline constexpr std::array kReadingEngineItems{command::kReadingKakasi, command::kReadingMecab};
inline constexpr std::array kRomajiStyleItems{command::kRomajiKakasi, command::kRomajiHepburn,
                                              command::kRomajiHepburnMacron, command::kRomajiWapuro};
inline constexpr std::array kLetterCaseItems{command::kCaseAsWritten, command::kCaseTitle, command::kCaseLower};
inline constexpr std::array kSpacingItems{command::kSpacingAsSplit, command::kSpacingWords, command::kSpacingNone};
// Every item of the reading choice.
inline constexpr std::array kReadingItems{
    command::kReadingKakasi,       command::kReadingMecab,   command::kRomajiKakasi,  command::kRomajiHepburn,
    command::kRomajiHepburnMacron, command::kRomajiWapuro,   command::kCaseAsWritten, command::kCaseTitle,
    command::kCaseLower,           command::kSpacingAsSplit, command::kSpacingWords,  command::kSpacingNone,
    command::kParticlesAsSpoken};

// Whether the item's mark is on for this choice; false for any other command.
bool IsReadingMarked(const text::ReadingChoice& choice, command::Command command);
// Stores an item's mark into the choice: a radio item marked sets its value
// (unmarked it leaves the value to the item that is marked), the particles'
// item sets them on or off. Any other command changes nothing.
void StoreReadingMark(text::ReadingChoice& choice, command::Command command, bool marked);

} // namespace sorakin::gui
