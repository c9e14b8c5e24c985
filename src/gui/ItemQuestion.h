// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The question before a job with the items it is about beneath it: the names
// of the first few, then how many more there are.

#include <cstddef>
#include <string>
#include <vector>

namespace sorakin::gui {

// The names shown beneath a question; the rest are counted.
constexpr std::size_t kNamedItems = 5;

// The question, a blank line, the names (the last part of each path) of the
// first kNamedItems paths, one a line, and the count of the rest.
std::string QuestionWithItems(const std::string& question, const std::vector<std::string>& paths);

} // namespace sorakin::gui
