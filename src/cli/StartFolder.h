// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start folder of sorakin-cli (settings, tables, log) and the absolute form
// of the paths it is given.

#include <functional>
#include <optional>
#include <string>

namespace sorakin::cli {

using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// --start-folder, else $SORAKIN_HOME, else ${XDG_DATA_HOME:-$HOME/.local/share}/sorakin
// (a relative XDG_DATA_HOME is ignored, as the XDG rules say); made absolute
// against currentDir. nullopt when none can be formed (no HOME).
std::optional<std::string> ResolveStartFolder(const std::optional<std::string>& option, const EnvironmentLookup& getEnv,
                                              const std::string& currentDir);

// A path as the job needs it: absolute, because the job changes the current
// folder, and without trailing slashes, so that its last component names the
// item ("/" stays "/"). Nothing else is changed.
std::string MakeItemPath(const std::string& path, const std::string& currentDir);

} // namespace sorakin::cli
