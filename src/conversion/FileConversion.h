// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Converts one file or folder: its tags, then its name, and renames it on disk
// without ever replacing an existing item.

#include <string>

namespace sorakin::conversion {

struct ItemContext;

enum class ItemOutcome {
    Unchanged,          // nothing of the item changed
    Changed,            // renamed, or its tags changed
    Aborted,            // the user chose Abort; nothing of this item changed
    AbortedAfterChange, // the user chose Abort at the rename, after its tags were changed
};

// The item's outcome, and whether an error was reported for it (a refused
// path, an error line, a failure the user chose to ignore).
struct ItemResult {
    ItemOutcome outcome = ItemOutcome::Unchanged;
    bool failed = false;
};
ItemResult ConvertItem(const ItemContext& job, const std::string& path);
ItemOutcome ConvertPath(const ItemContext& job, const std::string& path);

enum class RenameOutcome {
    Renamed,  // renamed and recorded
    SameName, // nothing to do, or the user chose to leave it out
    Failed,   // an error line said why
    Aborted,  // the record could not be written and the user chose Abort
};

// Renames folder + oldName to newName with the file-name table applied first.
// folder ends with "/" (or is empty for a bare name).
RenameOutcome RenameItem(const ItemContext& job, const std::string& folder, const std::string& oldName,
                         const std::string& newName);

} // namespace sorakin::conversion
