// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The parsed copies of the profile files in use, one per file (device and inode),
// each checked against the file's status before every call and parsed again only
// when the file changed behind our back. Writes go to disk as the smallest edit:
// an append, an in-place write or a rewrite of the tail from the first changed byte.
// A change by someone else that keeps the size within one tick of the file
// system's clock is not seen; whoever replaces a file calls Forget.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "ini/IniDocument.h"
#include "platform/FileIdentity.h"

namespace sorakin::ini {

// One key to write: nullopt deletes it.
struct KeyWrite {
    std::string_view key;
    std::optional<std::string_view> value;
};

class ProfileStore {
public:
    static ProfileStore& Instance();

    // The value as read, nullopt when the file, section or key is missing.
    std::optional<std::string> Read(const std::string& file, std::string_view section, std::string_view key);
    // Names and values already trimmed and checked. The writes are done in order,
    // with the file opened once; returns how many were done before one failed.
    std::size_t Write(const std::string& file, std::string_view section, std::span<const KeyWrite> writes);
    void Forget(const std::string& file);

private:
    using Identity = platform::FileIdentity;
    struct Entry {
        Entry() = default;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

        Identity identity;
        std::string path;
        IniDocument document;
        std::uint64_t lastUse = 0;
        // Kept open so that the inode number cannot be handed to another file
        // while we hold a copy under it.
        int pin = -1;
    };

    Entry* Current(int fd, const struct stat& status, const std::string& path);
    void Drop(const Entry* entry);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_clock = 0;
};

} // namespace sorakin::ini
