// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A temporary folder for one test, removed with everything in it afterwards.

#include <string>
#include <vector>

namespace sorakin::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // Names in the folder, sorted.
    std::vector<std::string> List() const;

private:
    std::string m_path;
};

// Folder of the test data files (tests/data).
std::string DataPath(const std::string& name);

} // namespace sorakin::test
