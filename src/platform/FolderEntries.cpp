// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FolderEntries.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderHandle.h"

namespace sorakin::platform {

namespace {

// Describes folder entries without following symbolic links, one path at a time or a whole folder
// sorted by name. Both ways open the folder through FolderHandle and stat names relative to a
// descriptor, and this function turns the result into a kind and a device number. Only links and
// folders are told apart, so a FIFO or socket counts as File.
EntryStatus StatusOf(const struct stat& status) {
    EntryStatus entry;
    entry.device = static_cast<unsigned long long>(status.st_dev);
    if (S_ISLNK(status.st_mode)) {
        entry.kind = EntryKind::Link;
    } else if (S_ISDIR(status.st_mode)) {
        entry.kind = EntryKind::Folder;
    } else {
        entry.kind = EntryKind::File;
    }
    return entry;
}

} // namespace

EntryStatus StatEntry(const std::string& path) {
    const FolderAndName parts = SplitFolderAndName(path);
    const FolderHandle folder = FolderHandle::Open(parts.folder);
    struct stat status;
    if (!folder.IsOpen() || parts.name.empty() ||
        fstatat(folder.Fd(), parts.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return EntryStatus{};
    }
    return StatusOf(status);
}

bool ReadFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    const FolderHandle handle = FolderHandle::Open(folder);
    if (!handle.IsOpen()) {
        return false;
    }
    // closedir closes the descriptor given to fdopendir, so the stream gets one of its own and not
    // the one in handle.
    const int fd = openat(handle.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    // readdir returns null both at the end and on an error, and only errno tells which. It is
    // cleared again after each stored entry, whose fstatat may have set it.
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat status;
        FolderEntry item{name, EntryStatus{}};
        // An entry that cannot be examined, such as one deleted since readdir, stays listed with a
        // default status.
        if (fstatat(dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
            item.status = StatusOf(status);
        }
        entries.push_back(std::move(item));
        errno = 0;
    }
    // Saved before closedir can change it. On an error, entries keeps the names read so far,
    // unsorted.
    const int error = errno;
    closedir(dir);
    if (error != 0) {
        errno = error;
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return true;
}

} // namespace sorakin::platform
