// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/Progress.h"

#include <string>

#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"

namespace sorakin::jobs {

void ShowProgress(messages::IUserInterface& ui, int index, int count) {
    if (count == 0) {
        ui.SetStatusText(messages::texts::kDone);
        return;
    }
    ui.SetStatusText(messages::FillText(messages::texts::kWorking, {std::to_string(index), std::to_string(count)}));
}

} // namespace sorakin::jobs
