// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Follows a series of byte edits made to a file's copy in memory and works out
// what putting them on disk takes: the old bytes that a rollback needs, and the
// ranges of the new bytes to write. An edit of the same length marks only its
// bytes; an append marks only the new end; an edit that moves the bytes after it
// marks everything from it to the end.

#include <cstddef>
#include <string>
#include <vector>

#include "journal/RollbackJournal.h"

namespace sorakin::journal {

class EditTracker {
public:
    explicit EditTracker(std::size_t oldSize) : m_oldSize(oldSize) {}

    // Called with the copy as it is before the edit that replaces erase bytes
    // at offset by inserted bytes.
    void Before(const std::string& current, std::size_t offset, std::size_t erase, std::size_t inserted);

    // The journal record of the whole series, for the copy after its last edit
    // (device, inode and created are the caller's).
    JournalRecord Record(const std::string& final) const;
    // The ranges of the final copy to write, in order.
    std::vector<std::pair<std::size_t, std::size_t>> Ranges(std::size_t finalSize) const;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Keeps the old bytes of [from, to) that are not kept yet; below m_shiftFrom
    // the copy still holds them wherever no earlier edit wrote.
    void Keep(const std::string& current, std::size_t from, std::size_t to);
    void Mark(std::size_t from, std::size_t to);

    std::size_t m_oldSize;
    std::size_t m_shiftFrom = kNone;
    std::vector<SavedBytes> m_saved;
    std::vector<std::pair<std::size_t, std::size_t>> m_marked; // [from, to) below m_shiftFrom
};

} // namespace sorakin::journal
