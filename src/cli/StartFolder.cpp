// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/StartFolder.h"

namespace sorakin::cli {

namespace {

// A variable set to nothing counts as unset, so the next fallback is tried and front() below has a
// character to read.
std::optional<std::string> NonEmpty(const EnvironmentLookup& getEnv, const std::string& name) {
    auto value = getEnv(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string MakeItemPath(const std::string& path, const std::string& currentDir) {
    std::string result = path;
    // An empty path counts as relative: "" with the current folder "/home/u" becomes "/home/u/",
    // and the loop below cuts it to "/home/u".
    if (result.empty() || result.front() != '/') {
        result = currentDir + (currentDir.ends_with('/') ? "" : "/") + result;
    }
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

std::optional<std::string> ResolveStartFolder(const std::optional<std::string>& option, const EnvironmentLookup& getEnv,
                                              const std::string& currentDir) {
    // An option that was given ends the search even when it is empty; it then resolves to
    // currentDir.
    std::optional<std::string> folder = option;
    if (!folder) {
        folder = NonEmpty(getEnv, "SORAKIN_HOME");
    }
    if (!folder) {
        auto dataHome = NonEmpty(getEnv, "XDG_DATA_HOME");
        // A relative value falls through to HOME just as a missing one does.
        if (dataHome && dataHome->front() == '/') {
            folder = *dataHome + "/sorakin";
        } else if (auto home = NonEmpty(getEnv, "HOME")) {
            folder = *home + "/.local/share/sorakin";
        }
    }
    if (!folder) {
        return std::nullopt;
    }
    return MakeItemPath(*folder, currentDir);
}

} // namespace sorakin::cli
