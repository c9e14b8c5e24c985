// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The checksum of the journals and of the INI key index: XXH3 (64 bits), from
// the xxHash library. The hand-written hashes of the first journals stay only to
// read journals those versions left.

#include <cstdint>
#include <string_view>

namespace sorakin::platform {

std::uint64_t Checksum64(std::string_view bytes);

// FNV-1a over 8-byte words, then the bytes left: version 1 rollback journals.
std::uint64_t LegacyWordChecksum(std::string_view bytes);
// FNV-1a over bytes, continued from hash (start with kLegacyByteChecksumStart):
// version 1 tag save journals.
inline constexpr std::uint64_t kLegacyByteChecksumStart = 14695981039346656037ULL;
std::uint64_t LegacyByteChecksum(std::string_view bytes, std::uint64_t hash);

} // namespace sorakin::platform
