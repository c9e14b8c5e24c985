// SPDX-License-Identifier: GPL-2.0-or-later
#include "jobs/Progress.h"

#include <string>

#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"

namespace sorakin::jobs {

// Builds the status text of a job and hands it to the user interface; with a count of 0 the index
// is ignored, so callers pass 0, 0 at the end.
std::string ProgressText(int index, int count) {
    if (count == 0) {
        return messages::texts::kDone;
    }
    return messages::FillText(messages::texts::kWorking, {std::to_string(index), std::to_string(count)});
}

void ShowProgress(messages::IUserInterface& ui, int index, int count) {
    ui.SetStatusText(ProgressText(index, count));
}

} // namespace sorakin::jobs
