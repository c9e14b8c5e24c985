// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Files, folders and the current directory.

#include <optional>
#include <string>
#include <string_view>

namespace sorakin::platform {

enum class RenameResult { Ok, TargetExists, Failed };

// Renames without ever replacing an existing file or folder (renameat2 with
// RENAME_NOREPLACE; where the file system lacks it, a fallback that still never
// replaces). errorCode receives errno on failure when given: ENAMETOOLONG when
// the new name itself is longer than a file system takes (see IsNameTooLong).
// Paths longer than PATH_MAX work: the rename is then done relative to the
// folders, opened piece by piece; the two paths may name different folders.
RenameResult RenameNoReplace(const std::string& from, const std::string& to, int* errorCode = nullptr);

// True for a single name (no folder) that no Linux file system takes: more than
// NAME_MAX (255) bytes. Bytes, not characters: a kana takes three in UTF-8.
bool IsNameTooLong(std::string_view name);

// These four work on paths longer than PATH_MAX too, like RenameNoReplace.
// lstat: a dangling symbolic link exists.
bool PathExists(const std::string& path);

// A path as a reader or writer of the file sees it, in one look (two for a
// link): a link counts as what it leads to, one that leads nowhere as a
// writable file, which opening it will refuse.
enum class PathKind { Missing, File, Folder, Special };
struct PathLook {
    PathKind kind = PathKind::Missing;
    bool writable = false; // a write permission bit is set
};
PathLook LookAtPath(const std::string& path);
// stat: a link to a folder is a folder.
bool IsDirectory(const std::string& path);
// stat: a FIFO, socket or device, whose reading may block or never end.
bool IsSpecialFile(const std::string& path);
// True for a file without any write permission bit (r--r--r--): the tag library
// leaves it alone even when the superuser could write it.
bool IsReadOnlyFile(const std::string& path);
// A regular file (a link to one counts) that this process may open for reading.
bool IsReadableFile(const std::string& path);
// unlink: files and links, never folders.
bool DeleteFile(const std::string& path);

std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);

std::optional<std::string> ReadWholeFile(const std::string& path);
// Writes through a temporary file in the same folder and renames it into place
// (the file keeps its permissions; through a link, the link's target is written).
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// Creates the file only when it does not exist yet, with all its bytes or not
// at all, even when the process dies: written to a file without a name in the
// same folder (O_TMPFILE; else a temporary file), synced, then linked (or
// renamed) without replacing. false when it exists (errno EEXIST) or a write
// failed (errno tells which).
bool CreateNewFile(const std::string& path, const std::string& bytes);

// Absolute path of the running program (/proc/self/exe) and its folder.
std::string GetExecutablePath();
std::string GetExecutableDir();

} // namespace sorakin::platform
