// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

#include "platform/FileDescriptorIo.h"
#include "platform/FileSystemFallback.h"
#include "platform/FolderHandle.h"
#include "platform/FolderSync.h"

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace sorakin::platform {

namespace {

RenameResult Fail(int error, int* errorCode) {
    if (errorCode != nullptr) {
        *errorCode = error;
    }
    return error == EEXIST ? RenameResult::TargetExists : RenameResult::Failed;
}

RenameResult RenameFileViaPlaceholderAt(int fromFolder, const char* from, int toFolder, const char* to,
                                        int* errorCode) {
    // Claim the name first, then move onto our own empty file. Small race: another
    // process that removes our placeholder and puts its own file there in between
    // would have that file replaced.
    int fd = openat(toFolder, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(errno, errorCode);
    }
    close(fd);
    if (renameat(fromFolder, from, toFolder, to) != 0) {
        int error = errno;
        unlinkat(toFolder, to, 0);
        return Fail(error, errorCode);
    }
    return RenameResult::Ok;
}

RenameResult RenameNoReplaceFallbackAt(int fromFolder, const char* from, int toFolder, const char* to, int* errorCode) {
    struct stat source;
    if (fstatat(fromFolder, from, &source, AT_SYMLINK_NOFOLLOW) != 0) {
        return Fail(errno, errorCode);
    }
    if (S_ISDIR(source.st_mode)) {
        // A folder may replace only an empty folder, so claim the name with one.
        // Small race: another process that swaps our placeholder for an empty
        // folder of its own in between would have that folder replaced.
        if (mkdirat(toFolder, to, 0700) != 0) {
            return Fail(errno, errorCode);
        }
        if (renameat(fromFolder, from, toFolder, to) != 0) {
            int error = errno;
            unlinkat(toFolder, to, AT_REMOVEDIR);
            // Something was put into our placeholder meanwhile: the name is taken.
            return Fail(error == ENOTEMPTY ? EEXIST : error, errorCode);
        }
        return RenameResult::Ok;
    }
    // linkat() fails when the name exists, so this way has no race at all.
    if (linkat(fromFolder, from, toFolder, to, 0) != 0) {
        int error = errno;
        if (error == EPERM || error == EOPNOTSUPP || error == EMLINK) {
            return RenameFileViaPlaceholderAt(fromFolder, from, toFolder, to, errorCode);
        }
        return Fail(error, errorCode);
    }
    if (unlinkat(fromFolder, from, 0) != 0) {
        int error = errno;
        unlinkat(toFolder, to, 0);
        return Fail(error, errorCode);
    }
    return RenameResult::Ok;
}

RenameResult RenameNoReplaceAt(int fromFolder, const char* from, int toFolder, const char* to, int* errorCode) {
    if (syscall(SYS_renameat2, fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) {
        return RenameResult::Ok;
    }
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        return RenameNoReplaceFallbackAt(fromFolder, from, toFolder, to, errorCode);
    }
    return Fail(error, errorCode);
}

using RenameAtFunction = RenameResult (*)(int fromFolder, const char* from, int toFolder, const char* to,
                                          int* errorCode);

// Renames by the whole paths; when the kernel finds one longer than PATH_MAX,
// again relative to the folders that hold the two names. A name too long for
// NAME_MAX keeps its ENAMETOOLONG.
RenameResult RenameByPaths(const std::string& from, const std::string& to, int* errorCode, RenameAtFunction way) {
    int error = 0;
    RenameResult result = way(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), &error);
    if (result == RenameResult::Failed && error == ENAMETOOLONG && CanWorkInFolder(from) && CanWorkInFolder(to)) {
        // Every way undoes its own steps when a later one fails, so trying again
        // is safe.
        FolderAndName source = SplitFolderAndName(from);
        FolderAndName target = SplitFolderAndName(to);
        FolderHandle sourceFolder = FolderHandle::Open(source.folder);
        if (!sourceFolder.IsOpen()) {
            return Fail(errno, errorCode);
        }
        FolderHandle targetFolder;
        if (target.folder != source.folder) {
            targetFolder = FolderHandle::Open(target.folder);
            if (!targetFolder.IsOpen()) {
                return Fail(errno, errorCode);
            }
        }
        int targetFd = targetFolder.IsOpen() ? targetFolder.Fd() : sourceFolder.Fd();
        return way(sourceFolder.Fd(), source.name.c_str(), targetFd, target.name.c_str(), errorCode);
    }
    if (result != RenameResult::Ok && errorCode != nullptr) {
        *errorCode = error;
    }
    return result;
}

// fstatat by the whole path, or relative to its folder when the path is longer
// than PATH_MAX.
bool StatPath(const std::string& path, int flags, struct stat* status) {
    if (fstatat(AT_FDCWD, path.c_str(), status, flags) == 0) {
        return true;
    }
    if (errno != ENAMETOOLONG || !CanWorkInFolder(path)) {
        return false;
    }
    FolderAndName parts = SplitFolderAndName(path);
    FolderHandle folder = FolderHandle::Open(parts.folder);
    return folder.IsOpen() && fstatat(folder.Fd(), parts.name.c_str(), status, flags) == 0;
}

} // namespace

namespace detail {

RenameResult RenameFileViaPlaceholder(const std::string& from, const std::string& to, int* errorCode) {
    return RenameByPaths(from, to, errorCode, RenameFileViaPlaceholderAt);
}

RenameResult RenameNoReplaceFallback(const std::string& from, const std::string& to, int* errorCode) {
    return RenameByPaths(from, to, errorCode, RenameNoReplaceFallbackAt);
}

} // namespace detail

RenameResult RenameNoReplace(const std::string& from, const std::string& to, int* errorCode) {
    return RenameByPaths(from, to, errorCode, RenameNoReplaceAt);
}

bool IsNameTooLong(std::string_view name) {
    return name.size() > NAME_MAX;
}

bool PathExists(const std::string& path) {
    struct stat status;
    return StatPath(path, AT_SYMLINK_NOFOLLOW, &status);
}

PathLook LookAtPath(const std::string& path) {
    struct stat status;
    if (path.empty() || !StatPath(path, AT_SYMLINK_NOFOLLOW, &status)) {
        return PathLook{};
    }
    if (S_ISLNK(status.st_mode) && !StatPath(path, 0, &status)) {
        return PathLook{PathKind::File, true};
    }
    PathLook look;
    look.kind = S_ISREG(status.st_mode)   ? PathKind::File
                : S_ISDIR(status.st_mode) ? PathKind::Folder
                                          : PathKind::Special;
    look.writable = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return look;
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return StatPath(path, 0, &status) && S_ISDIR(status.st_mode);
}

bool IsSpecialFile(const std::string& path) {
    struct stat status;
    return StatPath(path, 0, &status) && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status;
    return StatPath(path, 0, &status) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool DeleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool IsReadableFile(const std::string& path) {
    struct stat status;
    if (path.empty() || stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

std::string GetCurrentDir() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) {
            return std::string(buffer.data());
        }
        if (errno != ERANGE) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentDir(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // A regular file's size is known: its bytes go into one buffer of that size.
    struct stat status {};
    const std::size_t sizeHint =
        fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
    std::string bytes;
    if (!ReadAll(fd, bytes, sizeHint)) {
        close(fd);
        return std::nullopt;
    }
    close(fd);
    return bytes;
}

namespace {

// A new file beside target, named after it, open for writing; -1 (errno set)
// when none can be made.
int CreateTemporaryBeside(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = FolderOf(target) + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" +
                    std::to_string(counter.fetch_add(1));
        // A new file is private (0600); one that is replaced keeps its mode.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The bytes on disk in the open file, which is closed either way.
bool WriteSyncClose(int fd, const std::string& bytes, const struct stat* mode) {
    const bool written =
        WriteAllAt(fd, bytes, 0) && (mode == nullptr || fchmod(fd, mode->st_mode & 07777) == 0) && fsync(fd) == 0;
    const int error = errno;
    const bool closed = close(fd) == 0;
    if (!written) {
        errno = error;
    }
    return written && closed;
}

void RemoveKeepingErrno(const std::string& path) {
    const int error = errno;
    unlink(path.c_str());
    errno = error;
}

bool SyncFolderOf(const std::string& path) {
    return SyncFolder(FolderOf(path));
}

enum class Created { Yes, No, NotHere };

// The file made with O_TMPFILE and linked under its name; NotHere when the
// file system (or a missing /proc) does not allow it.
Created CreateThroughUnnamedFile(const std::string& path, const std::string& bytes) {
    const int fd = open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Created::NotHere : Created::No;
    }
    const bool written = WriteAllAt(fd, bytes, 0) && fsync(fd) == 0;
    int error = errno;
    bool linked = false;
    if (written) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
        error = errno;
    }
    close(fd);
    if (linked) {
        return Created::Yes;
    }
    if (written && error == ENOENT && !PathExists("/proc/self/fd")) {
        return Created::NotHere;
    }
    errno = error;
    return Created::No;
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    // Write where a symbolic link points, so that the link stays a link.
    std::string target = path;
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            return false;
        }
        target = resolved;
        std::free(resolved);
    }
    bool exists = stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    std::string temporary;
    const int fd = CreateTemporaryBeside(target, temporary);
    if (fd < 0) {
        return false;
    }
    // Replacing the old content is the point here, so a plain rename is right.
    if (!WriteSyncClose(fd, bytes, exists ? &status : nullptr) || rename(temporary.c_str(), target.c_str()) != 0) {
        RemoveKeepingErrno(temporary);
        return false;
    }
    return true;
}

bool CreateNewFile(const std::string& path, const std::string& bytes) {
    // Whole or not at all, even when the process dies or the disk fills up:
    // the bytes go to a file without a name in the same folder and onto the
    // disk, and only then get the name, by a link that never replaces an
    // existing file. A process that dies before leaves nothing behind.
    switch (CreateThroughUnnamedFile(path, bytes)) {
    case Created::Yes:
        return SyncFolderOf(path);
    case Created::No:
        return false;
    case Created::NotHere:
        break;
    }
    // A file system without unnamed files: a named temporary file, renamed
    // without replacing.
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0) {
        return false;
    }
    if (!WriteSyncClose(fd, bytes, nullptr)) {
        RemoveKeepingErrno(temporary);
        return false;
    }
    int error = 0;
    if (RenameNoReplace(temporary, path, &error) != RenameResult::Ok) {
        errno = error;
        RemoveKeepingErrno(temporary);
        return false;
    }
    return SyncFolderOf(path);
}

std::string GetExecutablePath() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetExecutableDir() {
    std::string path = GetExecutablePath();
    if (path.empty()) {
        return path;
    }
    return FolderOf(path);
}

} // namespace sorakin::platform
