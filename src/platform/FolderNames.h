// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether a name is taken in a folder, for a job that renames many items in
// the same folders: once a job has asked about a folder often, the folder's
// names are read in one go and the job's own renames keep that list current,
// so that finding a free name costs no look-up of its own.
//
// The list can fall behind another program working in the folder. A name it
// holds is always looked up before it is called taken; a name it lacks is
// called free, so the caller must rename without replacing anything and say
// Taken() of a name the rename found there after all.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace sorakin::platform {

// The names in a folder other than "." and "..", in the folder's own order;
// false when it cannot be read or holds more than `limit` names.
bool ReadFolderNames(const std::string& folder, std::vector<std::string>& names, std::size_t limit);

class FolderNames {
public:
    // folder ends with "/" and name is one plain name.
    bool IsTaken(const std::string& folder, const std::string& name);
    // Our own rename from one name to another in the folder.
    void Renamed(const std::string& folder, const std::string& from, const std::string& to);
    // A name found taken that the list lacked.
    void Taken(const std::string& folder, const std::string& name);
    // Forgets every folder (the start and end of a job).
    void Clear() { m_folders.clear(); }

    // Look-ups of one folder by itself before its names are read.
    static constexpr int kLookupsBeforeList = 16;
    // A folder with more names than this is never read whole.
    static constexpr std::size_t kMaxListed = 500000;

private:
    struct Folder {
        int lookups = 0;
        bool listed = false;
        bool unlistable = false;
        // The names with A-Z as a-z: a file system that ignores case (FAT,
        // exFAT, a case-folding folder) takes "ABC" for "abc", so a name is
        // taken for a look-up whenever one differing only in case is listed.
        std::unordered_multiset<std::string> folded;
    };
    bool List(const std::string& folder, Folder& entry);

    std::unordered_map<std::string, Folder> m_folders;
};

} // namespace sorakin::platform
