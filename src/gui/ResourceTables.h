// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's declarative resources: the menu "MAIN_MENU", the accelerator
// table "MAIN_ACCEL", the status-bar help strings and the four buttons.

#include <optional>
#include <span>
#include <vector>

#include "gui/Commands.h"

namespace sorakin::gui {

inline constexpr const char* kMainMenuName = "MAIN_MENU";
inline constexpr const char* kMainAccelName = "MAIN_ACCEL";
inline constexpr const char* kMainIconPath = ":/ICON_MAIN";

// One entry of a menu: a command (and its text), a submenu (text and
// entries, no command) or a separator (no text). Radio items next to each
// other are one choice; a separator or another item ends the choice.
struct MenuEntry {
    std::optional<command::Command> command;
    const char* text = nullptr;
    std::vector<MenuEntry> entries;
    bool radio = false;

    bool IsSeparator() const { return text == nullptr; }
    bool IsSubmenu() const { return text != nullptr && !command; }
};

const std::vector<MenuEntry>& MainMenu();

struct AcceleratorEntry {
    const char* key; // in QKeySequence's portable form
    command::Command command;
};

std::span<const AcceleratorEntry> MainAccelerators();

// The help string shown while the item of this command is highlighted;
// nullptr when the command has none.
const char* StatusHelpString(command::Command command);

struct ButtonEntry {
    command::Command command;
    int left;
    const char* text;
    const char* help; // shown in the status bar while the mouse is over it
    const char* name; // what a screen reader calls it
};

inline constexpr int kButtonSize = 80;
inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 80;

std::span<const ButtonEntry> MainButtons();

} // namespace sorakin::gui
