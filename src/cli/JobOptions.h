// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The options of a command-line job: the settings as loaded, then the command
// line's choices.

#include "conversion/Options.h"

namespace sorakin::app {
class CSettings;
}

namespace sorakin::cli {

struct CliOptions;

conversion::Options JobOptions(const app::CSettings& settings, const CliOptions& options);

} // namespace sorakin::cli
