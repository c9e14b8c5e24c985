// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/InstalledStartFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/PrivateFolder.h"

namespace sorakin::app {

namespace fs = std::filesystem;

namespace {

// Works out where a program's files belong from the program's own path and from environment
// variables, then prepares the user's folder. InstalledShareFolder only looks at the disk,
// UserStartFolder only reads variables through the lookup it is given, and LayOutStartFolder
// creates folders and links. The variables pass through Set, which treats an empty value as unset
// so that the next choice gets its turn.
std::optional<std::string> Set(const EnvironmentValue& environment, const std::string& name) {
    std::optional<std::string> value = environment(name);
    return value && !value->empty() ? value : std::nullopt;
}

} // namespace

std::optional<std::string> InstalledShareFolder(const std::string& programFolder) {
    fs::path program = fs::path(programFolder).lexically_normal();
    // A trailing slash leaves an empty file name: "/usr/bin/" becomes "/usr/bin" here, or else ""
    // would be compared with "bin" below.
    if (!program.has_filename()) {
        program = program.parent_path();
    }
    if (program.filename() != "bin") {
        return std::nullopt;
    }
    const fs::path share = program.parent_path() / "share" / "sorakin-help";
    std::error_code error;
    if (!fs::is_regular_file(share / "help.html", error)) {
        return std::nullopt;
    }
    return share.string();
}

std::optional<std::string> UserStartFolder(const EnvironmentValue& environment) {
    if (auto own = Set(environment, "SORAKIN_HOME")) {
        return own;
    }
    if (auto dataHome = Set(environment, "XDG_DATA_HOME"); dataHome && dataHome->front() == '/') {
        return *dataHome + "/sorakin";
    }
    if (auto home = Set(environment, "HOME")) {
        return *home + "/.local/share/sorakin";
    }
    return std::nullopt;
}

bool LayOutStartFolder(const std::string& startFolder, const std::string& systemDictionaryFolder) {
    const fs::path dictionaries = fs::path(startFolder) / "share" / "kakasi";
    std::error_code error;
    // Private, as the user's data: 0700 for each folder made here.
    if (!platform::CreatePrivateFolders(startFolder)) {
        return false;
    }
    // The result is not checked: without this folder the links below fail into error, and the
    // function still returns true because the start folder itself exists.
    platform::CreatePrivateFolders(dictionaries.string());
    for (const char* name : {"kanwadict", "itaijidict"}) {
        const fs::path own = dictionaries / name;
        const fs::path system = fs::path(systemDictionaryFolder) / name;
        // A dangling link counts as there: the user may have placed it on purpose.
        if (!fs::exists(fs::symlink_status(own, error)) && fs::is_regular_file(system, error)) {
            fs::create_symlink(system, own, error);
        }
    }
    return true;
}

} // namespace sorakin::app
