// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/WindowCatalogue.h"

#include <array>

#include "gui/WindowTexts.h"

namespace sorakin::gui {

namespace {

// Lists the window's box lines as catalogue entries, each tied to the "Window" context under which
// WindowTexts.h marks them, so that lookup and translation tools agree on the key.
constexpr messages::CatalogueEntry Entry(const char* text) {
    return messages::CatalogueEntry{kWindowContext, text};
}

// Nothing links this list to WindowTexts.h: a line added there has to be entered here by hand. The
// array takes its size from the entries.
constexpr std::array kWindow{
    Entry(texts::kHelpQuestion),         Entry(texts::kMailQuestion),        Entry(texts::kTableNotice),
    Entry(texts::kNothingToRestore),     Entry(texts::kFileNotOpened),       Entry(texts::kOpenByPath),
    Entry(texts::kDesktopChoosesOpener), Entry(texts::kWebPageNotOpened),    Entry(texts::kWebPageAdvice),
    Entry(texts::kMailNotStarted),       Entry(texts::kMailAdvice),          Entry(texts::kOpenQuestion),
    Entry(texts::kOpenFoldersQuestion),  Entry(texts::kMoreItems),           Entry(texts::kDeleteLogWarning),
    Entry(texts::kDeleteLogQuestion),    Entry(texts::kOtherProgramRunning), Entry(texts::kTryAgainLater),
    Entry(texts::kStopAndClose),         Entry(texts::kNoWaitsForTheJob),    Entry(texts::kBusyLine),
    Entry(texts::kBusyAdvice),           Entry(texts::kWebPageLine),         Entry(texts::kMailLine),
    Entry(texts::kStartFolderLine),      Entry(texts::kLibrariesLine),       Entry(texts::kLicenceLine),
};

} // namespace

// Gives a view of the constant array, valid for the whole run.
std::span<const messages::CatalogueEntry> WindowCatalogue() {
    return kWindow;
}

} // namespace sorakin::gui
