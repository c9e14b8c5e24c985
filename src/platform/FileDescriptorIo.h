#pragma once
// Whole writes on an open file: short writes and interrupted calls are retried
// until every byte is written or a real error occurs (errno tells which).

#include <cstddef>
#include <string>
#include <string_view>

namespace sorakin::platform {

bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset);
// At the file's current position: a pipe, a terminal, standard output.
bool WriteAll(int fd, std::string_view bytes);

// Every byte of the open file from offset 0 to its end (a pipe: until it ends).
bool ReadAll(int fd, std::string& bytes, std::size_t sizeHint = 0);

} // namespace sorakin::platform
