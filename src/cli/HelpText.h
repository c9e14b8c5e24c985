// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of --help and the hint after a usage error.

namespace sorakin::cli {

extern const char* const kHelpText;
// The hint after a usage error.
extern const char* const kUsageHint;

} // namespace sorakin::cli
