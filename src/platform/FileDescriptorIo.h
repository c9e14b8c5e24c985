// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole writes on an open file: short writes and interrupted calls are retried
// until every byte is written or a real error occurs (errno tells which).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sorakin::platform {

bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset);
// At the file's current position: a pipe, a terminal, standard output.
bool WriteAll(int fd, std::string_view bytes);

// Up to count bytes from offset, fewer only where the file ends; nullopt
// (errno set) when a read fails.
std::optional<std::size_t> ReadUpTo(int fd, char* buffer, std::size_t count, std::size_t offset);
// Exactly count bytes from offset; false (errno set, EIO where the file ends first) otherwise.
bool ReadExactlyAt(int fd, char* buffer, std::size_t count, std::size_t offset);

// A file opened to be edited in place: for reading and writing, or for reading
// alone when it cannot be written (readOnly set). -1 (errno set) when it
// cannot be opened at all.
int OpenForEditing(const std::string& path, bool& readOnly);
// A file opened for reading alone; a FIFO does not wait for a writer. -1
// (errno set) when it cannot be opened.
int OpenForReading(const std::string& path);
// The file's size; nullopt (errno set) when it cannot be had.
std::optional<std::size_t> SizeOf(int fd);
bool Resize(int fd, std::size_t size);
// Closes fd; false (errno set) when the close reports a write that failed.
bool CloseFile(int fd);

// Every byte of the open file from offset 0 to its end (a pipe: until it ends).
bool ReadAll(int fd, std::string& bytes, std::size_t sizeHint = 0);

} // namespace sorakin::platform
