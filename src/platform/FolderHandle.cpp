// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FolderHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "platform/FileSystem.h"

namespace sorakin::platform {

namespace {

// Each openat gets at most this much, far from PATH_MAX; a single name (at most
// NAME_MAX) always fits.
constexpr std::size_t kPieceLimit = 1024;

// Calls fn for each name in the path, skipping the empty ones of "//" and of a
// leading or trailing slash.
template <typename Function> bool ForEachName(std::string_view path, Function fn) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (end > start && !fn(path.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Closing must not hide why an earlier call failed.
void CloseKeepingErrno(int fd) {
    if (fd >= 0) {
        int error = errno;
        close(fd);
        errno = error;
    }
}

} // namespace

FolderHandle::~FolderHandle() {
    CloseKeepingErrno(m_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        CloseKeepingErrno(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FolderHandle FolderHandle::Open(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return FolderHandle();
    }
    FolderHandle folder;
    std::string piece = path.front() == '/' ? "/" : "";
    auto openPiece = [&folder, &piece]() {
        int fd = openat(folder.IsOpen() ? folder.Fd() : AT_FDCWD, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        folder = FolderHandle(fd);
        piece.clear();
        return true;
    };
    bool ok = ForEachName(path, [&piece, &openPiece](std::string_view name) {
        if (!piece.empty() && piece.size() + 1 + name.size() > kPieceLimit && !openPiece()) {
            return false;
        }
        if (!piece.empty() && piece.back() != '/') {
            piece += '/';
        }
        piece += name;
        return true;
    });
    // The last piece; "/" alone is one too.
    if (!ok || (!piece.empty() && !openPiece())) {
        return FolderHandle();
    }
    return folder;
}

FolderAndName SplitFolderAndName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool CanWorkInFolder(const std::string& path) {
    if (SplitFolderAndName(path).name.empty()) {
        return false;
    }
    return ForEachName(path, [](std::string_view name) { return !IsNameTooLong(name); });
}

} // namespace sorakin::platform
