// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/Progress.h"

#include <cstdio>

#include "messages/UserInterface.h"

namespace sorakin::jobs {

void ShowProgress(messages::IUserInterface& ui, int index, int count) {
    if (count == 0) {
        ui.SetStatusText("完了");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "処理中( %d / %d )...", index, count);
    ui.SetStatusText(text);
}

} // namespace sorakin::jobs
