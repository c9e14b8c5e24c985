// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/Progress.h"

#include <cstdio>

#include "messages/UserInterface.h"

namespace sorakin::jobs {

std::string ProgressText(int index, int count) {
    if (count == 0) {
        return "完了";
    }
    char text[64];
    std::snprintf(text, sizeof text, "処理中( %d / %d )...", index, count);
    return text;
}

void ShowProgress(messages::IUserInterface& ui, int index, int count) {
    ui.SetStatusText(ProgressText(index, count));
}

} // namespace sorakin::jobs
