// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A rollback journal beside a file that is edited in place: before an update
// touches the file, the journal holds the bytes the update overwrites or cuts
// off, the file's old size, and a hash of each range the update writes. A
// process that dies in the middle of an update leaves the journal; the next
// Recover finds whether the update was finished (every written range holds its
// new bytes and the size is the new one) and otherwise puts the old bytes back,
// so the file is always either as before or as after the update.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::journal {

// Old bytes of the file, at their offset, to put back on a rollback.
struct SavedBytes {
    std::size_t offset = 0;
    std::string bytes;
};

// A range that the update writes, with the hash of its new bytes.
struct WrittenRange {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::uint64_t hash = 0;
};

struct JournalRecord {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::size_t oldSize = 0;
    std::size_t newSize = 0;
    // The update creates the file: a rollback removes it. Device and inode are
    // then 0 (the journal is written before the file exists).
    bool created = false;
    std::vector<SavedBytes> saved;
    std::vector<WrittenRange> written;
    // Read from a journal of version 1, whose hashes are the old ones.
    bool legacyHash = false;
};

// The hash of a written range (and of the journal itself).
std::uint64_t HashBytes(std::string_view bytes);

class RollbackJournal {
public:
    explicit RollbackJournal(std::string path);
    ~RollbackJournal();
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    const std::string& Path() const { return m_path; }

    // Puts the record into the journal file (created on first use, kept open) in
    // one write. With sync, the journal is on disk when this returns.
    bool Write(const JournalRecord& record, bool sync);
    // The update it describes is on disk: the journal goes (and, with sync, its
    // folder entry too).
    bool Remove(bool sync);
    // Lets go of the journal without removing it (it still has work to do).
    void Close();
    bool Exists() const;
    bool IsOpen() const { return m_fd >= 0; }

    enum class Recovery { Nothing, Finished, RolledBack, Failed };
    // Finishes what a dead process left: a finished update is kept, an
    // unfinished one is rolled back, then the journal is removed. A journal that
    // is torn (the process died while writing it) or belongs to another file is
    // removed without touching the file. Call it only while no other process
    // updates the file. Whatever the journal protects is on disk before it goes.
    // Failed (errno tells why) keeps the journal for a later try.
    static Recovery Recover(const std::string& journalPath, const std::string& filePath);

    // Puts the record's old bytes back into the open file fd (or removes the
    // file at filePath when the update created it), on disk when it returns.
    static bool RollBack(int fd, const std::string& filePath, const JournalRecord& record);

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace sorakin::journal
