// SPDX-License-Identifier: GPL-2.0-or-later
#include "ini/ProfileStore.h"

#include "platform/FileDescriptorIo.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sorakin::ini {

namespace {

// Enough for the settings file, the restore log and a few more.
constexpr std::size_t kMaxCachedFiles = 8;

// Puts one edit of the old bytes on disk; on failure tries to put the old bytes back.
bool WriteEdit(int fd, const std::string& old, const IniEdit& edit) {
    std::size_t oldSize = old.size();
    std::size_t newSize = oldSize - edit.erase + edit.text.size();
    std::string_view tail = std::string_view(old).substr(edit.offset + edit.erase);
    bool sameSize = newSize == oldSize;
    if (newSize > oldSize && edit.offset < oldSize) {
        // Reserve the room first so that a full disk stops us before the tail is half rewritten.
        if (fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldSize), static_cast<off_t>(newSize - oldSize)) !=
                0 &&
            (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
            return false;
        }
    }
    bool ok = platform::WriteAllAt(fd, edit.text, edit.offset) &&
              (sameSize || platform::WriteAllAt(fd, tail, edit.offset + edit.text.size())) &&
              (newSize >= oldSize || ftruncate(fd, static_cast<off_t>(newSize)) == 0);
    if (!ok) {
        int error = errno;
        if (edit.offset < oldSize) {
            platform::WriteAllAt(fd, std::string_view(old).substr(edit.offset), edit.offset);
        }
        if (ftruncate(fd, static_cast<off_t>(oldSize)) != 0) {
            // Nothing more to try; the caller drops its copy and reports the failure.
        }
        errno = error;
    }
    return ok;
}

} // namespace

ProfileStore::Entry::~Entry() {
    if (pin >= 0) {
        close(pin);
    }
}

ProfileStore& ProfileStore::Instance() {
    static ProfileStore store;
    return store;
}

std::optional<std::string> ProfileStore::Read(const std::string& file, std::string_view section, std::string_view key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    struct stat status;
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    Entry* entry = nullptr;
    for (const auto& candidate : m_entries) {
        if (candidate->identity == platform::FileIdentity::Of(status)) {
            entry = candidate.get();
            entry->lastUse = ++m_clock;
            break;
        }
    }
    if (entry == nullptr) {
        int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return std::nullopt;
        }
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            entry = Current(fd, status, file);
        }
        close(fd);
        if (entry == nullptr) {
            return std::nullopt;
        }
    }
    std::optional<std::string_view> value = entry->document.Find(section, key);
    if (!value) {
        return std::nullopt;
    }
    return std::string(*value);
}

std::size_t ProfileStore::Write(const std::string& file, std::string_view section, std::span<const KeyWrite> writes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only deletions may leave a missing file missing.
    const bool creates = std::any_of(writes.begin(), writes.end(), [](const KeyWrite& write) { return write.value; });
    int fd = open(file.c_str(), O_RDWR | O_CLOEXEC | (creates ? O_CREAT : 0), 0600);
    bool readOnly = false;
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A write that changes nothing succeeds even on a file we may not write.
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0) {
        // Deleting keys of a file that is not there changes nothing.
        return !creates && errno == ENOENT ? writes.size() : 0;
    }
    struct stat status;
    Entry* entry = nullptr;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        entry = Current(fd, status, file);
    }
    if (entry == nullptr) {
        close(fd);
        return 0;
    }
    std::size_t done = 0;
    bool wrote = false;
    for (const KeyWrite& write : writes) {
        IniEdit edit = entry->document.PlanWrite(section, write.key, write.value);
        if (edit.changes) {
            if (readOnly) {
                break;
            }
            if (!WriteEdit(fd, entry->document.Bytes(), edit)) {
                Drop(entry);
                close(fd);
                return done;
            }
            entry->document.Apply(edit);
            wrote = true;
        }
        ++done;
    }
    bool known = !wrote || fstat(fd, &status) == 0;
    if (close(fd) != 0) {
        // Nothing written through this descriptor is known to be on disk.
        Drop(entry);
        return wrote ? 0 : done;
    }
    if (!known) {
        Drop(entry);
    } else if (wrote) {
        entry->identity = platform::FileIdentity::Of(status);
    }
    return done;
}

void ProfileStore::Forget(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    struct stat status;
    bool exists = stat(file.c_str(), &status) == 0;
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& entry) {
        return entry->path == file ||
               (exists && entry->identity.device == status.st_dev && entry->identity.inode == status.st_ino);
    });
}

ProfileStore::Entry* ProfileStore::Current(int fd, const struct stat& status, const std::string& path) {
    Identity identity = platform::FileIdentity::Of(status);
    // A copy made under this path for another file is stale: the file was replaced.
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& entry) {
        return entry->path == path &&
               (entry->identity.device != identity.device || entry->identity.inode != identity.inode);
    });
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const std::unique_ptr<Entry>& entry) {
        return entry->identity.device == identity.device && entry->identity.inode == identity.inode;
    });
    if (found != m_entries.end() && (*found)->identity == identity) {
        (*found)->lastUse = ++m_clock;
        (*found)->path = path;
        return found->get();
    }

    // Read the whole file; a file that changes while we read it is read again.
    std::string bytes;
    struct stat after = status;
    bool stable = false;
    for (int attempt = 0; attempt < 3 && !stable; ++attempt) {
        struct stat before;
        if (fstat(fd, &before) != 0 || !platform::ReadAll(fd, bytes, static_cast<std::size_t>(before.st_size)) ||
            fstat(fd, &after) != 0) {
            return nullptr;
        }
        stable = platform::FileIdentity::Of(before) == platform::FileIdentity::Of(after) &&
                 static_cast<off_t>(bytes.size()) == after.st_size;
    }

    if (found == m_entries.end()) {
        if (m_entries.size() >= kMaxCachedFiles) {
            auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                           [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
            m_entries.erase(oldest);
        }
        m_entries.push_back(std::make_unique<Entry>());
        found = m_entries.end() - 1;
    }
    Entry& entry = **found;
    entry.document.Load(std::move(bytes));
    entry.path = path;
    entry.lastUse = ++m_clock;
    // A copy read from a file that kept changing, or that we could not pin, is used
    // once and never trusted again.
    if (entry.pin < 0) {
        entry.pin = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    }
    entry.identity = stable && entry.pin >= 0 ? platform::FileIdentity::Of(after) : Identity{};
    return &entry;
}

void ProfileStore::Drop(const Entry* entry) {
    std::erase_if(m_entries, [&](const std::unique_ptr<Entry>& candidate) { return candidate.get() == entry; });
}

} // namespace sorakin::ini
