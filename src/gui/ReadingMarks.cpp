// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ReadingMarks.h"

#include <array>
#include <cstddef>

#include "reading/RomajiStyle.h"

namespace sorakin::gui {

namespace {

using namespace sorakin::command;
using command::Command;

// Translates between menu commands and the fields of a ReadingChoice, in both directions. Four
// tables pair a command with the value it stands for, one table for each field with several
// values. IsReadingMarked compares the command's value with the one in the choice, and
// StoreReadingMark writes it there. kParticlesAsSpoken is in no table, because it switches a bool
// that both functions handle directly.
template <typename Value> struct Item {
    Command command;
    Value value;
};

constexpr std::array kEngines{
    Item<text::ReadingEngine>{kReadingKakasi, text::ReadingEngine::Kakasi},
    Item<text::ReadingEngine>{kReadingMecab, text::ReadingEngine::Mecab},
};
constexpr std::array kStyles{
    Item<reading::RomajiStyle>{kRomajiKakasi, reading::RomajiStyle::Kakasi},
    Item<reading::RomajiStyle>{kRomajiHepburn, reading::RomajiStyle::Hepburn},
    Item<reading::RomajiStyle>{kRomajiHepburnMacron, reading::RomajiStyle::HepburnMacron},
    Item<reading::RomajiStyle>{kRomajiWapuro, reading::RomajiStyle::Wapuro},
};
constexpr std::array kCases{
    Item<reading::LetterCase>{kCaseAsWritten, reading::LetterCase::AsWritten},
    Item<reading::LetterCase>{kCaseTitle, reading::LetterCase::Title},
    Item<reading::LetterCase>{kCaseLower, reading::LetterCase::Lower},
};
constexpr std::array kSpacings{
    Item<reading::WordSpacing>{kSpacingAsSplit, reading::WordSpacing::AsSplit},
    Item<reading::WordSpacing>{kSpacingWords, reading::WordSpacing::Words},
    Item<reading::WordSpacing>{kSpacingNone, reading::WordSpacing::None},
};

// The value the command's item stands for; nullptr when it is not one of these items.
template <typename Value, std::size_t N>
const Value* ValueOf(const std::array<Item<Value>, N>& items, Command command) {
    // The pointer returned leads into the table itself, so it is valid as long as the table is.
    for (const Item<Value>& item : items) {
        if (item.command == command) {
            return &item.value;
        }
    }
    return nullptr;
}

// Whether the command is one of these items, and if so whether it stands for value.
template <typename Value, std::size_t N>
bool Marks(const std::array<Item<Value>, N>& items, Command command, Value value, bool& marked) {
    const Value* mine = ValueOf(items, command);
    if (mine == nullptr) {
        return false;
    }
    // The result goes out through marked, because the return value only tells that the command
    // belongs to this table.
    marked = *mine == value;
    return true;
}

template <typename Value, std::size_t N>
void Store(const std::array<Item<Value>, N>& items, Command command, Value& value) {
    if (const Value* mine = ValueOf(items, command)) {
        value = *mine;
    }
}

} // namespace

bool IsReadingMarked(const text::ReadingChoice& choice, Command command) {
    bool marked = false;
    // The first table that holds the command ends the chain, so marked is that table's answer.
    if (Marks(kEngines, command, choice.engine, marked) || Marks(kStyles, command, choice.romaji.style, marked) ||
        Marks(kCases, command, choice.romaji.letterCase, marked) ||
        Marks(kSpacings, command, choice.romaji.spacing, marked)) {
        return marked;
    }
    // Only commands in no table get here; one that is not kParticlesAsSpoken counts as unmarked.
    return command == kParticlesAsSpoken && choice.romaji.particlesAsSpoken;
}

void StoreReadingMark(text::ReadingChoice& choice, Command command, bool marked) {
    if (command == kParticlesAsSpoken) {
        choice.romaji.particlesAsSpoken = marked;
        return;
    }
    // Unmarking one value does not say which other takes its place, so the field keeps what it
    // has.
    if (!marked) {
        return;
    }
    // No command is in two tables, so at most one of these calls changes a field; an unrelated
    // command changes nothing.
    Store(kEngines, command, choice.engine);
    Store(kStyles, command, choice.romaji.style);
    Store(kCases, command, choice.romaji.letterCase);
    Store(kSpacings, command, choice.romaji.spacing);
}

} // namespace sorakin::gui
