// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's declarative resources: the menu "MAIN_MENU", the accelerator
// table "MAIN_ACCEL", the status-bar help strings and the four buttons.

#include <span>
#include <vector>

namespace sorakin::gui {

inline constexpr const char* kMainMenuName = "MAIN_MENU";
inline constexpr const char* kMainAccelName = "MAIN_ACCEL";
inline constexpr const char* kMainIconPath = ":/ICON_MAIN";

// One entry of a menu: a command (number and text), a submenu (text and
// entries, number 0) or a separator (no text).
struct MenuEntry {
    int command = 0;
    const char* text = nullptr;
    std::vector<MenuEntry> entries;

    bool IsSeparator() const { return text == nullptr; }
    bool IsSubmenu() const { return text != nullptr && command == 0; }
};

const std::vector<MenuEntry>& MainMenu();

struct AcceleratorEntry {
    const char* key; // in QKeySequence's portable form
    int command;
};

std::span<const AcceleratorEntry> MainAccelerators();

// The help string shown while the item with this number is highlighted;
// nullptr when the number has none.
const char* StatusHelpString(int command);

struct ButtonEntry {
    int command;
    int left;
    const char* text;
    const char* help; // shown in the status bar while the mouse is over it
};

inline constexpr int kButtonSize = 80;
inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 80;

std::span<const ButtonEntry> MainButtons();

} // namespace sorakin::gui
