// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An exclusive advisory lock on a file (flock), so that two programs sharing one
// start folder never run jobs on the same restore log at once.

#include <string>

namespace sorakin::platform {

enum class LockResult { Locked, HeldElsewhere, Unavailable };

class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; the file is created when missing.
    // HeldElsewhere: another open of the file (another process) holds it.
    // Unavailable: the file cannot be opened or locked at all.
    LockResult TryLock(const std::string& path);
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }
    // The errno of the last TryLock that gave Unavailable.
    int LastError() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace sorakin::platform
