// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sorakin::platform {

// Holds an exclusive flock for as long as m_fd stays open. TryLock stores the descriptor only once
// the lock is taken, and Unlock, which the destructor also calls, closes it and sets m_fd back to
// -1.
FileLock::~FileLock() {
    Unlock();
}

LockResult FileLock::TryLock(const std::string& path) {
    // A lock already held answers Locked without looking at path, even when that names another
    // file.
    if (m_fd >= 0) {
        return LockResult::Locked;
    }
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errno;
        return LockResult::Unavailable;
    }
    int result = 0;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool held = errno == EWOULDBLOCK;
        m_error = errno;
        close(fd);
        return held ? LockResult::HeldElsewhere : LockResult::Unavailable;
    }
    m_fd = fd;
    return LockResult::Locked;
}

void FileLock::Unlock() {
    if (m_fd >= 0) {
        // Closing the descriptor gives the lock back.
        close(m_fd);
        m_fd = -1;
    }
}

} // namespace sorakin::platform
