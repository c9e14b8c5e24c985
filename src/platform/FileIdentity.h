// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What tells a file's state apart at a glance: which file it is (device and
// inode) and whether it changed (size and times). A copy of a file held in
// memory is trusted while the file's identity stays the same.

#include <sys/stat.h>

namespace sorakin::platform {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    static FileIdentity Of(const struct stat& status);
    bool SameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity& other) const;
};

} // namespace sorakin::platform
