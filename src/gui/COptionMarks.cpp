// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/COptionMarks.h"

#include <algorithm>
#include <span>

#include <QAction>

#include "conversion/Options.h"
#include "gui/ReadingMarks.h"

namespace sorakin::gui {

using namespace sorakin::command;

namespace {

// Keeps the checkable menu actions and the option structure in step. A toggled action updates its
// mirror entry, from which StoreOptions rebuilds the options; ShowOptions goes the other way, from
// options to marks. IsChecked reads the mirror and leaves the QAction alone. Actions must be bound
// before SetChecked can affect them.
constexpr std::array kModeItems{kRomaji, kHalfWidthKatakana};
// Each a choice of one of its items.
constexpr std::array<std::span<const Command>, 5> kChoices{kModeItems, kReadingEngineItems, kRomajiStyleItems,
                                                           kLetterCaseItems, kSpacingItems};

} // namespace

// An unlisted command yields kCommands.size(), which SetChecked and IsChecked test for; Bind
// expects a listed one.
std::size_t COptionMarks::IndexOf(Command command) {
    return static_cast<std::size_t>(std::find(kCommands.begin(), kCommands.end(), command) - kCommands.begin());
}

void COptionMarks::Bind(QAction* action, Command command) {
    const std::size_t index = IndexOf(command);
    m_actions[index] = action;
    action->setCheckable(true);
    // Qt emits toggled only on a real change. The mirror is written first because StoreOptions
    // reads it.
    QObject::connect(action, &QAction::toggled, action, [this, index, command](bool checked) {
        m_mirror[index].store(checked);
        if (command != kInfoWindow) {
            StoreOptions();
        }
    });
}

void COptionMarks::ShowOptions() {
    // Each mark stores the options as the marks show them; the last one set
    // leaves them as they were.
    const conversion::Options options = *m_options;
    // Hence the copy: with all marks off and convertTags true, checking kRomaji here already
    // stores convertTags as false, while the copy still holds true.
    SetChecked(kRomaji, options.mode == text::ConversionMode::Romaji);
    SetChecked(kHalfWidthKatakana, options.mode == text::ConversionMode::HalfWidthKatakana);
    SetChecked(kConvertTags, options.convertTags);
    SetChecked(kConfirmConversion, options.confirmConversion);
    SetChecked(kConfirmRestore, options.confirmRestore);
    SetChecked(kNoticeAfterJob, options.noticeAfterJob);
    SetChecked(kConvertSubFolders, options.convertSubFolders);
    SetChecked(kPreviewBeforeJob, options.previewBeforeJob);
    for (Command command : kReadingItems) {
        SetChecked(command, IsReadingMarked(options.reading, command));
    }
    *m_options = options;
}

void COptionMarks::StoreOptions() {
    // Without options attached, marks still change but nothing is stored.
    if (m_options == nullptr) {
        return;
    }
    conversion::Options& options = *m_options;
    // Romaji wins while both marks are briefly set during a switch.
    options.mode = IsChecked(kRomaji)              ? text::ConversionMode::Romaji
                   : IsChecked(kHalfWidthKatakana) ? text::ConversionMode::HalfWidthKatakana
                                                   : text::ConversionMode::Unset;
    options.convertTags = IsChecked(kConvertTags);
    options.confirmConversion = IsChecked(kConfirmConversion);
    options.confirmRestore = IsChecked(kConfirmRestore);
    options.noticeAfterJob = IsChecked(kNoticeAfterJob);
    options.convertSubFolders = IsChecked(kConvertSubFolders);
    options.previewBeforeJob = IsChecked(kPreviewBeforeJob);
    for (Command command : kReadingItems) {
        StoreReadingMark(options.reading, command, IsChecked(command));
    }
}

void COptionMarks::SetChecked(Command command, bool checked) {
    const std::size_t index = IndexOf(command);
    if (index < kCommands.size() && m_actions[index] != nullptr) {
        m_actions[index]->setChecked(checked);
    }
}

void COptionMarks::Choose(Command command) {
    for (std::span<const Command> choice : kChoices) {
        if (std::ranges::find(choice, command) != choice.end()) {
            // Going from kRomaji to kHalfWidthKatakana unchecks the first, storing Unset, then
            // checks the second, storing HalfWidthKatakana. Choosing the current item again leaves
            // it checked.
            for (Command item : choice) {
                SetChecked(item, item == command);
            }
            return;
        }
    }
    // A command outside the choices is an independent switch.
    SetChecked(command, !IsChecked(command));
}

bool COptionMarks::IsChecked(Command command) const {
    const std::size_t index = IndexOf(command);
    return index < kCommands.size() && m_mirror[index].load();
}

} // namespace sorakin::gui
