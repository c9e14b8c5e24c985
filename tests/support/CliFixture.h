// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A start folder, a home and a work folder for one run of sorakin-cli tests,
// and snapshots of folders to compare before and after.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/CliProcess.h"
#include "support/TempDir.h"

namespace sorakin::test {

// Relative path -> content ("<folder>" for a folder), every level.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot Snapshot(const std::string& folder);

class CliFixture {
public:
    CliFixture();

    // sorakin-cli with --start-folder=<start> and a clean environment (HOME in
    // the temporary folder, no SORAKIN_HOME, XDG_DATA_HOME or dictionary variables).
    CliRun Run(std::vector<std::string> args) const { return Run(std::move(args), Launch()); }
    CliRun Run(std::vector<std::string> args, const CliLaunch& launch) const;
    CliLaunch Launch() const;

    std::string StartFolder() const { return m_root / "start"; }
    std::string Home() const { return m_root / "home"; }
    std::string Work() const { return m_root / "work"; }
    std::string LogPath() const { return StartFolder() + "/sorakin.log"; }

    // A file in the work folder with the given bytes; returns its full path.
    std::string MakeFile(const std::string& name, const std::string& bytes) const;
    std::string MakeFolder(const std::string& name) const;
    std::string WorkPath(const std::string& name) const { return Work() + "/" + name; }
    void WriteStartFile(const std::string& name, const std::string& bytes) const;

private:
    TempDir m_root;
};

} // namespace sorakin::test
