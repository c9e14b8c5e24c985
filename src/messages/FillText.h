// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A text of the table (CoreTexts.h) with its varying parts put in: %1 is the
// first part, %2 the second, ... A part that itself holds "%1" stays as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace sorakin::messages {

std::string FillText(std::string_view text, std::initializer_list<std::string_view> parts = {});

} // namespace sorakin::messages
