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

namespace sorakin {

namespace gui {

class COptionMarks {
public:
    static constexpr std::array<int, 9> kCommands{
        command::kInfoWindow,        command::kRomaji,         command::kHalfWidthKatakana, command::kConvertTags,
        command::kConfirmConversion, command::kConfirmRestore, command::kNoticeAfterJob,    command::kConvertSubFolders,
        command::kPreviewBeforeJob};
    static bool IsMark(int command) { return IndexOf(command) < kCommands.size(); }

    // Makes the menu item with a mark's command number that mark.
    void Bind(QAction* action, int command);
    // The options the marks are stored into from now on.
    void SetOptions(conversion::Options& options) { m_options = &options; }

    // The marks from the options, and the options from the marks.
    void ShowOptions();
    void StoreOptions();

    void SetChecked(int command, bool checked);
    // A command on an option's item: Romaji and half-width katakana are one
    // choice of two, the other marks each turn over.
    void Choose(int command);
    // Free of data races from any thread; false for a number without a mark.
    bool IsChecked(int command) const;

private:
    static std::size_t IndexOf(int command);

    conversion::Options* m_options = nullptr;
    std::array<QAction*, kCommands.size()> m_actions{};
    // Written on the window thread whenever a mark changes.
    std::array<std::atomic<bool>, kCommands.size()> m_mirror{};
};

} // namespace gui
} // namespace sorakin
