// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines of the boxes the window composes itself, as templates for the
// shown-text translator (see messages/TextCatalogue.h), and the helper that
// translates the window's fixed texts.

#include <span>

#include <QCoreApplication>
#include <QString>

#include "messages/TextCatalogue.h"

namespace sorakin::gui {

inline constexpr const char* kWindowContext = "Window";
inline constexpr const char* kResourceContext = "Resources";

std::span<const messages::CatalogueEntry> WindowCatalogue();

// A fixed text of the window (menus, buttons, help, titles) in the language in use.
inline QString WindowText(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

} // namespace sorakin::gui
