// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/TreeWalk.h"

#include <cerrno>
#include <vector>

#include "conversion/NamePlan.h"
#include "platform/FolderEntries.h"

namespace sorakin::conversion {

namespace {

bool IsHidden(const std::string& name) {
    return !name.empty() && name.front() == '.';
}

// The items inside one folder, deepest first. Only the entry lists of the
// folders on the way down are held at any time.
bool WalkInside(const std::string& folder, unsigned long long device, ITreeVisitor& visitor) {
    std::vector<platform::FolderEntry> entries;
    if (!platform::ReadFolderEntries(folder, entries)) {
        return visitor.Unreadable(folder, errno);
    }
    for (const platform::FolderEntry& entry : entries) {
        if (IsHidden(entry.name) || entry.status.kind == platform::EntryKind::Missing) {
            continue;
        }
        const std::string path = folder + "/" + entry.name;
        if (entry.status.kind == platform::EntryKind::Folder) {
            if (entry.status.device != device) {
                continue; // a mount point: another file system, not ours to walk
            }
            if (!WalkInside(path, device, visitor)) {
                return false;
            }
        }
        if (!visitor.Item(path, entry.status.kind == platform::EntryKind::Link)) {
            return false;
        }
    }
    return true;
}

class Counter final : public ITreeVisitor {
public:
    bool Item(const std::string&, bool) override {
        ++count;
        return true;
    }
    bool Unreadable(const std::string&, int) override { return true; }
    std::size_t count = 0;
};

} // namespace

bool WalkItems(const std::string& givenPath, bool intoFolders, ITreeVisitor& visitor) {
    if (intoFolders) {
        // A refused path is left to the item itself, which says why.
        const ItemPath item = PlaceItem(givenPath);
        if (item.refusal == nullptr) {
            const std::string path = item.folder + item.name;
            const platform::EntryStatus status = platform::StatEntry(path);
            if (status.kind == platform::EntryKind::Folder && !WalkInside(path, status.device, visitor)) {
                return false;
            }
        }
    }
    return visitor.Item(givenPath, false);
}

std::size_t CountItems(const std::string& givenPath, bool intoFolders) {
    Counter counter;
    WalkItems(givenPath, intoFolders, counter);
    return counter.count;
}

} // namespace sorakin::conversion
