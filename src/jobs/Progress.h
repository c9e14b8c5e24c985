// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The status text of a running job: "処理中( i / n )..." and "完了" at its end.

#include <string>

namespace sorakin::messages {
class IUserInterface;
}

namespace sorakin::jobs {

// count 0: the job has ended.
std::string ProgressText(int index, int count);
void ShowProgress(messages::IUserInterface& ui, int index, int count);

} // namespace sorakin::jobs
