// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/CliFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sorakin::test {

namespace fs = std::filesystem;

// Prepares the folders for a run of the command line program, launches it with a controlled
// environment, and reads folder trees into maps that tests can compare. The constructor makes the
// home and work folders, while the start folder appears here only when WriteStartFile is called.
// Run puts the start folder option before the caller's arguments and leaves the process itself to
// RunCliProcess.
FolderSnapshot Snapshot(const std::string& folder) {
    FolderSnapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Keys are relative to the given folder, so snapshots of two different folders with equal
        // content compare equal.
        const std::string relative = entry.path().lexically_relative(folder).string();
        if (entry.is_directory()) {
            snapshot[relative] = "<folder>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        snapshot[relative] = bytes.str();
    }
    return snapshot;
}

CliFixture::CliFixture() {
    fs::create_directories(Home());
    fs::create_directories(Work());
}

CliLaunch CliFixture::Launch() const {
    CliLaunch launch;
    launch.env["HOME"] = Home();
    // An empty optional removes the variable from the child's environment, so settings of the
    // developer's shell cannot redirect the program to other folders or dictionaries.
    for (const char* name :
         {"SORAKIN_HOME", "XDG_DATA_HOME", "KANWADICTPATH", "ITAIJIDICTPATH", "KANWADICT", "ITAIJIDICT"}) {
        launch.env[name] = std::nullopt;
    }
    // The Japanese interface, whatever the developer's desktop speaks.
    launch.env["LANGUAGE"] = "ja";
    launch.workingDir = Work();
    return launch;
}

CliRun CliFixture::Run(std::vector<std::string> args, const CliLaunch& launch) const {
    args.insert(args.begin(), "--start-folder=" + StartFolder());
    return RunCliProcess(args, launch);
}

std::string CliFixture::MakeFile(const std::string& name, const std::string& bytes) const {
    std::string path = WorkPath(name);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

std::string CliFixture::MakeFolder(const std::string& name) const {
    std::string path = WorkPath(name);
    fs::create_directories(path);
    return path;
}

void CliFixture::WriteStartFile(const std::string& name, const std::string& bytes) const {
    // Created on demand, so a test that writes no start file can launch with the folder still
    // absent.
    fs::create_directories(StartFolder());
    std::ofstream out(StartFolder() + "/" + name, std::ios::binary);
    out << bytes;
}

} // namespace sorakin::test
