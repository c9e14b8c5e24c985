// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/Durability.h"

#include "platform/FolderHandle.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorakin::journal {

SyncSet::~SyncSet() {
    CloseAll();
}

void SyncSet::CloseAll() {
    for (const Known& entry : m_folders) {
        close(entry.fd);
    }
    m_folders.clear();
    m_lastFolder.clear();
}

void SyncSet::Add(const std::string& folder) {
    // Items of one job mostly share a folder: look at the device only when it changes.
    if (folder == m_lastFolder) {
        return;
    }
    m_lastFolder = folder;
    // Opened in pieces: a folder below a path longer than PATH_MAX counts too.
    const platform::FolderHandle handle = platform::FolderHandle::Open(folder);
    struct stat status;
    if (!handle.IsOpen() || fstat(handle.Fd(), &status) != 0) {
        return;
    }
    const bool known = std::any_of(m_folders.begin(), m_folders.end(),
                                   [&](const Known& entry) { return entry.device == status.st_dev; });
    if (known) {
        return;
    }
    const int fd = openat(handle.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        m_folders.push_back(Known{status.st_dev, fd});
    }
}

bool SyncSet::SyncAll() {
    bool ok = true;
    for (const Known& entry : m_folders) {
        ok = syncfs(entry.fd) == 0 && ok;
    }
    CloseAll();
    return ok;
}

} // namespace sorakin::journal
