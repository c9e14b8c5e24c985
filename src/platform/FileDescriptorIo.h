#pragma once
// Whole writes on an open file: short writes and interrupted calls are retried
// until every byte is written or a real error occurs (errno tells which).

#include <cstddef>
#include <string_view>

namespace sorakin::platform {

bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset);

} // namespace sorakin::platform
