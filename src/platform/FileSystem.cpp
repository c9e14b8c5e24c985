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
#include "platform/Profile.h"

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

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

namespace detail {

RenameResult RenameFileViaPlaceholder(const std::string& from, const std::string& to, int* errorCode) {
    // Claim the name first, then move onto our own empty file. Small race: another
    // process that removes our placeholder and puts its own file there in between
    // would have that file replaced.
    int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Fail(errno, errorCode);
    }
    close(fd);
    if (rename(from.c_str(), to.c_str()) != 0) {
        int error = errno;
        unlink(to.c_str());
        return Fail(error, errorCode);
    }
    return RenameResult::Ok;
}

RenameResult RenameNoReplaceFallback(const std::string& from, const std::string& to, int* errorCode) {
    struct stat source;
    if (lstat(from.c_str(), &source) != 0) {
        return Fail(errno, errorCode);
    }
    if (S_ISDIR(source.st_mode)) {
        // A folder may replace only an empty folder, so claim the name with one.
        // Small race: another process that swaps our placeholder for an empty
        // folder of its own in between would have that folder replaced.
        if (mkdir(to.c_str(), 0700) != 0) {
            return Fail(errno, errorCode);
        }
        if (rename(from.c_str(), to.c_str()) != 0) {
            int error = errno;
            rmdir(to.c_str());
            // Something was put into our placeholder meanwhile: the name is taken.
            return Fail(error == ENOTEMPTY ? EEXIST : error, errorCode);
        }
        return RenameResult::Ok;
    }
    // link() fails when the name exists, so this way has no race at all.
    if (link(from.c_str(), to.c_str()) != 0) {
        int error = errno;
        if (error == EPERM || error == EOPNOTSUPP || error == EMLINK) {
            return RenameFileViaPlaceholder(from, to, errorCode);
        }
        return Fail(error, errorCode);
    }
    if (unlink(from.c_str()) != 0) {
        int error = errno;
        unlink(to.c_str());
        return Fail(error, errorCode);
    }
    return RenameResult::Ok;
}

} // namespace detail

RenameResult RenameNoReplace(const std::string& from, const std::string& to, int* errorCode) {
    if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameResult::Ok;
    }
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        return detail::RenameNoReplaceFallback(from, to, errorCode);
    }
    return Fail(error, errorCode);
}

bool PathExists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsSpecialFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool DeleteFile(const std::string& path) {
    // A profile copy kept for this file must not outlive it.
    ForgetProfile(path);
    return unlink(path.c_str()) == 0;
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
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return bytes;
}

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

    static std::atomic<unsigned> counter{0};
    std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = FolderOf(target) + "/." + base + ".tmp-" + std::to_string(getpid()) + "-" +
                    std::to_string(counter.fetch_add(1));
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAllAt(fd, bytes, 0) && (!exists || fchmod(fd, status.st_mode & 07777) == 0) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    // Replacing the old content is the point here, so a plain rename is right.
    if (!ok || rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool CreateNewFile(const std::string& path, const std::string& bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAllAt(fd, bytes, 0);
    ok = close(fd) == 0 && ok;
    if (!ok) {
        unlink(path.c_str());
    }
    return ok;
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
