// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FolderSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sorakin::platform {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // A slash at 0 is kept, since substr(0, 0) would give an empty path, which open refuses.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
    // O_DIRECTORY makes the open fail on anything but a folder, so a plain file is not synced by
    // mistake.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = fsync(fd) == 0;
    const int error = errno; // the fsync's, not the close's
    close(fd);
    errno = error;
    return ok;
}

} // namespace sorakin::platform
