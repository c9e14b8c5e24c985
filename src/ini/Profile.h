// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// INI profile files with the rules of the Windows private-profile functions:
// names match without ASCII case, blanks around names and values are trimmed on
// read, one pair of surrounding quotes is stripped on read, a null value deletes
// the key, a new key goes at the end of its section, a new section at the end of
// the file, every other line keeps its bytes. Reads are never cut; writes are
// lossless (a value that would not read back unchanged is written quoted).
// Every write is on disk when the call returns. Safe to call from any thread.
//
// Each file is kept parsed in memory and checked against the file's status
// (device, inode, size, times) at every call, so the cost of a call does not grow
// with the size of the file: a new key at the end of the file is an append, a
// value of the same length is rewritten in place, anything else rewrites only the
// tail of the file from the first changed byte.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorakin::ini {

std::string GetProfileString(const std::string& file, std::string_view section, std::string_view key,
                             std::string_view defaultValue);

// Signed decimal up to the first non-digit ("12abc" 12, "abc" 0, "-7" -7);
// a missing key or an empty value gives the default.
int GetProfileInt(const std::string& file, std::string_view section, std::string_view key, int defaultValue);

// value nullopt deletes the key. Returns false when the file could not be
// written (the file is then left as it was), or when the write could not be read
// back: a name or value holding CR or LF, an empty key, a key holding "=" or
// starting with "[". A write that changes nothing (the key already reads as
// value, or the key to delete is not there) touches no file and returns true.
bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

// One key of a group written together by WriteProfileStrings.
struct ProfileWrite {
    std::string_view key;
    std::optional<std::string_view> value; // nullopt deletes the key
};

// The writes, in order, into one section of one file, each exactly as
// WriteProfileString would do it and each on disk before the next begins, with
// the file opened once for all of them (a restore-log record is several keys).
// Stops at the first write that fails; returns how many were done, all of them
// on success.
std::size_t WriteProfileStrings(const std::string& file, std::string_view section,
                                std::span<const ProfileWrite> writes);

// Forgets any cached copy of the file. Call it after replacing the file's bytes
// by other means: a change that keeps the size within one tick of the file
// system's clock cannot be seen from the file's status. DeleteFile calls it.
void ForgetProfile(const std::string& file);

} // namespace sorakin::ini
