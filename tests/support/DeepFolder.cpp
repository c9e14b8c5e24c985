// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/DeepFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sorakin::test {

// Handles files and folders relative to open folder descriptors, so that trees too deep for a
// single path can be built, read and removed one name at a time. ScopedFd owns each descriptor
// that has to outlive a single call, and the recursive functions hold one per level while they
// work below it. Failures throw, except in RemoveTreeAt, which the DeepFolder destructor uses.
// DeepFolder keeps the top and the deepest folder open between calls.
ScopedFd::ScopedFd(int fd) : m_fd(fd) {
    if (fd < 0) {
        throw std::runtime_error("open failed: " + std::to_string(errno));
    }
}

ScopedFd::~ScopedFd() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

// The source is left with -1, so its destructor closes nothing.
ScopedFd::ScopedFd(ScopedFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

ScopedFd& ScopedFd::operator=(ScopedFd&& other) noexcept {
    // Without this test, moving an object onto itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        if (m_fd >= 0) {
            close(m_fd);
        }
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

ScopedFd OpenFolderAt(int folder, const std::string& name) {
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot open folder " + name + ": " + std::to_string(errno));
    }
    return ScopedFd(fd);
}

void MakeFolderAt(int folder, const std::string& name) {
    if (mkdirat(folder, name.c_str(), 0700) != 0) {
        throw std::runtime_error("mkdirat failed: " + std::to_string(errno));
    }
}

void WriteFileAt(int folder, const std::string& name, const std::string& bytes) {
    const ScopedFd fd(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    // A short write counts as a failure too, so a file is never accepted with part of its bytes.
    if (write(fd.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot write " + name);
    }
}

std::string ReadFileAt(int folder, const std::string& name) {
    const ScopedFd fd(openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC));
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd.Get(), buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (got < 0) {
        throw std::runtime_error("cannot read " + name + ": " + std::to_string(errno));
    }
    return bytes;
}

std::vector<std::string> NamesAt(int folder) {
    // fdopendir takes over the descriptor and closedir closes it, so the folder is opened anew and
    // the caller's descriptor stays usable. The new one also has its own read position, so
    // repeated listings start at the beginning.
    const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* stream = fd < 0 ? nullptr : fdopendir(fd);
    if (stream == nullptr) {
        if (fd >= 0) {
            // When fdopendir fails, the descriptor still belongs to this function.
            close(fd);
        }
        throw std::runtime_error("cannot list a folder");
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(stream);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

void SnapshotAt(int folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    for (const std::string& name : NamesAt(folder)) {
        struct stat status;
        // Looks at a link itself, so a link to a folder above cannot send the recursion round in
        // circles.
        if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            throw std::runtime_error("fstatat failed");
        }
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
            // readlinkat adds no terminating zero, so the returned length sets the end; a failed
            // call is recorded with an empty target.
            files[prefix + name] = "-> " + std::string(target, static_cast<std::size_t>(length < 0 ? 0 : length));
        } else if (S_ISDIR(status.st_mode)) {
            files[prefix + name] = "<dir>";
            // The temporary ScopedFd lives until the end of the full statement, so the folder
            // stays open for the whole recursive call.
            SnapshotAt(OpenFolderAt(folder, name).Get(), prefix + name + "/", files);
        } else {
            files[prefix + name] = ReadFileAt(folder, name);
        }
    }
}

} // namespace

std::map<std::string, std::string> SnapshotAt(int folder) {
    std::map<std::string, std::string> files;
    SnapshotAt(folder, "", files);
    return files;
}

void RemoveTreeAt(int folder, const std::string& name) noexcept {
    struct stat status;
    if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        unlinkat(folder, name.c_str(), 0);
        return;
    }
    try {
        const ScopedFd inside = OpenFolderAt(folder, name);
        for (const std::string& entry : NamesAt(inside.Get())) {
            RemoveTreeAt(inside.Get(), entry);
        }
    } catch (const std::exception&) {
        // What cannot be opened or listed stays; the folder then stays too.
    }
    // Removes an empty folder only; if an entry below could not be deleted, the call is refused
    // and the folder remains.
    unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

DeepFolder::DeepFolder(const std::string& top) : m_top(OpenFolderAt(AT_FDCWD, top)), m_path(top) {
    // Names of 240 bytes or so, each close to NAME_MAX: 80 kanji of three bytes.
    std::string level;
    for (int i = 0; i < 80; ++i) {
        level += "\xe6\x9b\xb2";
    }
    try {
        // Each level adds a slash, the depth digits and 240 bytes. With a PATH_MAX of 4096 and a
        // top path of 20 bytes, sixteen levels give 3898 and the seventeenth gives 4141, which
        // ends the loop.
        for (int depth = 0; m_path.size() <= PATH_MAX; ++depth) {
            const std::string name = std::to_string(depth) + level;
            const int parent = depth == 0 ? m_top.Get() : m_bottom.Get();
            MakeFolderAt(parent, name);
            // Recorded only once the folder exists, so the cleanup below never removes an entry
            // this object did not create.
            if (depth == 0) {
                m_firstName = name;
            }
            // The new folder is opened through the parent before the assignment closes the
            // parent's descriptor.
            m_bottom = OpenFolderAt(parent, name);
            m_path += "/" + name;
        }
    } catch (...) {
        // The destructor does not run for a half-built chain.
        m_bottom = ScopedFd();
        if (!m_firstName.empty()) {
            RemoveTreeAt(m_top.Get(), m_firstName);
        }
        throw;
    }
}

DeepFolder::~DeepFolder() {
    m_bottom = ScopedFd();
    // m_top is still open here, as members are destroyed after this body. Removing the first
    // folder takes the whole chain with it.
    RemoveTreeAt(m_top.Get(), m_firstName);
}

} // namespace sorakin::test
