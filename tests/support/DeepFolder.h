// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Files and folders reached through folder descriptors, and a chain of folders
// whose full path is longer than PATH_MAX. The kernel refuses such a path in one
// piece, so the chain is built, looked at and removed relative to descriptors.

#include <map>
#include <string>
#include <vector>

namespace sorakin::test {

// A descriptor closed at the end of the scope.
class ScopedFd {
public:
    ScopedFd() = default;
    // Throws for a negative fd: the call that should have opened it failed.
    explicit ScopedFd(int fd);
    ~ScopedFd();
    ScopedFd(ScopedFd&& other) noexcept;
    ScopedFd& operator=(ScopedFd&& other) noexcept;
    ScopedFd(const ScopedFd&) = delete;
    ScopedFd& operator=(const ScopedFd&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

// The folder name in folder, never through a link.
ScopedFd OpenFolderAt(int folder, const std::string& name);
void MakeFolderAt(int folder, const std::string& name);
// A new file with the given bytes; an existing name is an error.
void WriteFileAt(int folder, const std::string& name, const std::string& bytes);
std::string ReadFileAt(int folder, const std::string& name);
// Names in the folder, "." and ".." left out, sorted.
std::vector<std::string> NamesAt(int folder);
// Relative path -> content, every level: a folder is "<dir>", a link "-> target".
std::map<std::string, std::string> SnapshotAt(int folder);
// Removes name in folder with everything below it, as far as it can; never throws.
void RemoveTreeAt(int folder, const std::string& name) noexcept;

// Folders of about 240 bytes each, one below the other in top, until the path
// of the deepest is longer than PATH_MAX. Removed with everything in it.
class DeepFolder {
public:
    explicit DeepFolder(const std::string& top);
    ~DeepFolder();
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // Path of a name in the deepest folder, whose own path is longer than PATH_MAX.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Descriptor of the deepest folder.
    int Fd() const { return m_bottom.Get(); }

private:
    ScopedFd m_top;
    std::string m_path;
    std::string m_firstName;
    ScopedFd m_bottom;
};

} // namespace sorakin::test
