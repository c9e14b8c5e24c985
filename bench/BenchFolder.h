// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The benchmark's scratch folder, on tmpfs when the machine has one, removed
// with everything in it at the end; and the items of a corpus made in it.

#include <string>
#include <vector>

#include "NameCorpus.h"

namespace sorakin::bench {

class BenchFolder {
public:
    // Under /dev/shm when it is a tmpfs, else under $TMPDIR or /tmp.
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // "tmpfs /dev/shm", "ext4 /tmp", ...: where the items live, for the table.
    const std::string& Where() const { return m_where; }
    // A new empty folder inside, by name.
    std::string MakeFolder(const std::string& name) const;

private:
    std::string m_path;
    std::string m_where;
};

// Makes each item in folder: a folder, or a file holding content.
void MakeItems(const std::string& folder, const std::vector<CorpusItem>& items, const std::string& content = "");
// The names in a folder, sorted.
std::vector<std::string> ListNames(const std::string& folder);
// The corpus names, sorted, for comparing with ListNames.
std::vector<std::string> SortedNames(const std::vector<CorpusItem>& items);
// The type of the file system that holds path ("tmpfs", "ext4", ...).
std::string FileSystemType(const std::string& path);

} // namespace sorakin::bench
