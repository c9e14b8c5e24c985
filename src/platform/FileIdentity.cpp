// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FileIdentity.h"

namespace sorakin::platform {

// Takes a file's identity from a stat result and compares two of them. Equality needs the same
// device, inode and size and both times equal to the nanosecond, so a rewrite of equal length
// still differs once a time has moved.
FileIdentity FileIdentity::Of(const struct stat& status) {
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return SameFile(other) && size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
}

} // namespace sorakin::platform
