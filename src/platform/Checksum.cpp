// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/Checksum.h"

#include <cstring>
#include <xxhash.h>

namespace sorakin::platform {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

} // namespace

std::uint64_t Checksum64(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

// Both loops share one running hash: 20 bytes take two word steps, then four byte steps in
// LegacyByteChecksum.
std::uint64_t LegacyWordChecksum(std::string_view bytes) {
    std::uint64_t hash = kLegacyByteChecksumStart;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        // memcpy allows any alignment; the word's value follows the machine's byte order.
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * kFnvPrime;
    }
    return LegacyByteChecksum(bytes.substr(i), hash);
}

std::uint64_t LegacyByteChecksum(std::string_view bytes, std::uint64_t hash) {
    for (char c : bytes) {
        // Without the cast, a signed char such as 0xE9 would be sign-extended and flip the upper
        // bits of the hash too.
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
    return hash;
}

} // namespace sorakin::platform
