// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/ItemQuestion.h"

#include <string>
#include <string_view>

#include "gui/WindowTexts.h"
#include "messages/FillText.h"

namespace sorakin::gui {

namespace {

// The last part of a path: "/m/曲.mp3" -> "曲.mp3", "/m/アルバム/" -> "アルバム";
// the root stays "/".
std::string_view NameOf(std::string_view path) {
    // The slashes go first, or the search below would find the last one and leave an empty name.
    while (path.size() > 1 && path.back() == '/') {
        path.remove_suffix(1);
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || path.size() == 1) {
        return path;
    }
    return path.substr(slash + 1);
}

} // namespace

std::string QuestionWithItems(const std::string& question, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return question;
    }
    std::string text = question + "\n";
    // Stops at whichever comes first, the end of the list or kNamedItems.
    for (std::size_t i = 0; i < paths.size() && i < kNamedItems; ++i) {
        text += "\n";
        text += NameOf(paths[i]);
    }
    // With seven paths, five are named and the last line counts 7 - 5 = 2; with exactly five there
    // is no such line.
    if (paths.size() > kNamedItems) {
        text += "\n";
        text += messages::FillText(texts::kMoreItems, {std::to_string(paths.size() - kNamedItems)});
    }
    return text;
}

} // namespace sorakin::gui
