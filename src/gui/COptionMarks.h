// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The menu's check marks of the options and of the information window. The
// options themselves belong to the application; the marks show them, a mark
// that the user changes is stored into them at once, and every mark is
// mirrored so that it can be read from any thread.

#include <array>
#include <atomic>
#include <cstddef>

#include "gui/Commands.h"

class QAction;

namespace sorakin::conversion {
struct Options;
}

namespace sorakin::conversion {}

namespace sorakin {

namespace gui {

class COptionMarks {
public:
    using Command = command::Command;

    static constexpr std::array<command::Command, 22> kCommands{
        command::kInfoWindow,        command::kRomaji,
        command::kHalfWidthKatakana, command::kConvertTags,
        command::kConfirmConversion, command::kConfirmRestore,
        command::kNoticeAfterJob,    command::kConvertSubFolders,
        command::kPreviewBeforeJob,  command::kReadingKakasi,
        command::kReadingMecab,      command::kRomajiKakasi,
        command::kRomajiHepburn,     command::kRomajiHepburnMacron,
        command::kRomajiWapuro,      command::kCaseAsWritten,
        command::kCaseTitle,         command::kCaseLower,
        command::kSpacingAsSplit,    command::kSpacingWords,
        command::kSpacingNone,       command::kParticlesAsSpoken};
    static bool IsMark(Command command) { return IndexOf(command) < kCommands.size(); }

    // Makes the menu item of a mark's command that mark.
    void Bind(QAction* action, Command command);
    // The options the marks are stored into from now on.
    void SetOptions(conversion::Options& options) { m_options = &options; }

    // The marks from the options, and the options from the marks.
    void ShowOptions();
    void StoreOptions();

    void SetChecked(Command command, bool checked);
    // A command on an option's item: the item of a choice (romaji or
    // half-width katakana, the reading engine, the romaji style, the letter
    // case, the spacing) is marked and the others of its choice are not; the
    // other marks each turn over.
    void Choose(Command command);
    // Free of data races from any thread; false for a command without a mark.
    bool IsChecked(Command command) const;

private:
    static std::size_t IndexOf(Command command);

    conversion::Options* m_options = nullptr;
    std::array<QAction*, kCommands.size()> m_actions{};
    // Written on the window thread whenever a mark changes.
    std::array<std::atomic<bool>, kCommands.size()> m_mirror{};
};

} // namespace gui
} // namespace sorakin
