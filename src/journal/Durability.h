// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Getting changes onto the disk: a file's bytes, a folder's entries, and the
// file systems that a whole job changed, synced once at the job's end.

#include <string>
#include <sys/types.h>
#include <vector>

namespace sorakin::journal {

// The file systems a job changed (through renames in folders and files saved),
// each synced once when the job ends instead of once per change.
class SyncSet {
public:
    SyncSet() = default;
    ~SyncSet();
    SyncSet(const SyncSet&) = delete;
    SyncSet& operator=(const SyncSet&) = delete;

    // A folder whose entries changed, or that holds a file whose bytes changed.
    void Add(const std::string& folder);
    // syncfs of each file system added since the last call; false when one failed.
    bool SyncAll();
    bool Empty() const { return m_folders.empty(); }

private:
    struct Known {
        dev_t device;
        int fd; // a folder on that device, open for syncfs
    };
    void CloseAll();
    std::string m_lastFolder;
    std::vector<Known> m_folders; // one per device
};

} // namespace sorakin::journal
