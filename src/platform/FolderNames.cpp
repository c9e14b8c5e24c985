// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FolderNames.h"

#include "platform/FileSystem.h"

#include <dirent.h>

namespace sorakin::platform {

namespace {

std::string Folded(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return name;
}

// Erasing by iterator drops a single copy. Erasing by value would drop each equal one, and where
// case counts "ABC" and "abc" are two entries that both fold to "abc": renaming one must leave the
// other listed.
void EraseOne(std::unordered_multiset<std::string>& names, const std::string& name) {
    const auto found = names.find(name);
    if (found != names.end()) {
        names.erase(found);
    }
}

} // namespace

bool ReadFolderNames(const std::string& folder, std::vector<std::string>& names, std::size_t limit) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    bool ok = true;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        // Tested before the name is added, so a folder with exactly `limit` names still succeeds
        // and one more fails. On failure names keeps what was read so far.
        if (names.size() >= limit) {
            ok = false;
            break;
        }
        names.emplace_back(name);
    }
    closedir(dir);
    return ok;
}

bool FolderNames::List(const std::string& folder, Folder& entry) {
    std::vector<std::string> names;
    if (!ReadFolderNames(folder, names, kMaxListed)) {
        // Remembered, so that IsTaken does not try to read the folder again on each later look-up;
        // only dropping the entry clears it.
        entry.unlistable = true;
        return false;
    }
    entry.folded.reserve(names.size() * 2);
    for (std::string& name : names) {
        entry.folded.insert(Folded(std::move(name)));
    }
    entry.listed = true;
    return true;
}

bool FolderNames::IsTaken(const std::string& folder, const std::string& name) {
    Folder& entry = m_folders[folder];
    // The order of the tests matters: look-ups are counted only while the folder is neither listed
    // nor known to be unlistable. With a limit of 16, the first 15 calls go straight to
    // PathExists, and the 16th reads the names and goes on to the list below, or falls back to
    // PathExists when the reading fails.
    if (!entry.listed && (entry.unlistable || ++entry.lookups < kLookupsBeforeList || !List(folder, entry))) {
        return PathExists(folder + name);
    }
    const std::string folded = Folded(name);
    if (!entry.folded.contains(folded)) {
        return false;
    }
    // Listed, or a name like it: only the file system can say.
    return PathExists(folder + name);
}

void FolderNames::Renamed(const std::string& folder, const std::string& from, const std::string& to) {
    // A renamed folder's own list no longer stands under its old path.
    m_folders.erase(folder + from + "/");
    const auto found = m_folders.find(folder);
    if (found == m_folders.end() || !found->second.listed) {
        return;
    }
    // For a change of case alone, "A" to "a", both names fold to "a": one copy goes and one comes,
    // so the count stays right.
    EraseOne(found->second.folded, Folded(from));
    found->second.folded.insert(Folded(to));
}

void FolderNames::Taken(const std::string& folder, const std::string& name) {
    const auto found = m_folders.find(folder);
    if (found != m_folders.end() && found->second.listed) {
        found->second.folded.insert(Folded(name));
    }
}

} // namespace sorakin::platform
