// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a folder holds, read whole before anything in it is renamed, so that a
// rename while the folder is read can neither hide an entry nor show one twice.

#include <string>
#include <vector>

namespace sorakin::platform {

// What an entry is in itself: a link is never followed.
enum class EntryKind { Missing, File, Folder, Link };

struct EntryStatus {
    EntryKind kind = EntryKind::Missing;
    // The file system the entry lies on (st_dev).
    unsigned long long device = 0;
};

struct FolderEntry {
    std::string name;
    EntryStatus status;
};

EntryStatus StatEntry(const std::string& path);

// The entries of a folder other than "." and "..", sorted by name (bytes).
// false when the folder cannot be read; errno tells why.
bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries);

} // namespace sorakin::platform
