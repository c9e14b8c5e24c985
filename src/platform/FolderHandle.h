// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An open folder to work in by relative names, for paths longer than the kernel
// takes in one piece (PATH_MAX, 4096 bytes): deep folder trees with long
// Japanese names reach that quickly, three bytes to a kana.

#include <string>

namespace sorakin::platform {

class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder by walking its path in pieces well below PATH_MAX, so a
    // path of any length works. Each piece is resolved by the kernel the way the
    // whole path would be: links are followed, ".." goes to the real parent. A
    // relative path starts at the current folder. On failure the handle is not
    // open and errno tells why.
    static FolderHandle Open(const std::string& path);

    bool IsOpen() const { return m_fd >= 0; }
    // An O_PATH descriptor for the *at calls; the handle keeps owning it.
    int Fd() const { return m_fd; }

private:
    explicit FolderHandle(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// A path as the folder that holds it and its last name: "a/b/c" gives "a/b" and
// "c", "c" gives "." and "c", "/c" gives "/" and "c". A path that ends in a slash
// gives an empty name.
struct FolderAndName {
    std::string folder;
    std::string name;
};
FolderAndName SplitFolderAndName(const std::string& path);

// True when the path ends in a name and every name in it fits NAME_MAX, so that
// the kernel's ENAMETOOLONG was about the length of the whole path and working
// relative to the folder can help.
bool CanWorkInFolder(const std::string& path);

} // namespace sorakin::platform
