// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of the version information box: the program and its version, the
// project's addresses (those it has), the start folder, the libraries in use
// with their versions, and the licence. Japanese, a line per template of the
// window's catalogue, so that the box is shown in the interface's language.

#include <string>

#include "gui/AuthorAddresses.h"

namespace sorakin::gui {

// "KAKASI 2.3.6 , TagLib 1.13.0 , Qt 6.4.2": a library whose version is not
// known is named alone. Qt's is the version running, the others' the ones
// built with.
std::string LibrariesInUse();

std::string AboutText(const std::string& startFolder, const AuthorAddresses& addresses);

} // namespace sorakin::gui
