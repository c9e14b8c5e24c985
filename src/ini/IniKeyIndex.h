// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the first line of each key name of one section is: an open-addressing
// hash table of line numbers. Names are not stored; the caller compares them
// against the document's own bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorakin::ini {

class IniKeyIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Line number of the entry with this hash for which sameName(line) holds.
    template <typename SameName> std::size_t Find(std::uint64_t hash, SameName sameName) const {
        if (m_slots.empty()) {
            return kNone;
        }
        for (std::size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            const Slot& slot = m_slots[i];
            if (slot.line == kNone) {
                return kNone;
            }
            if (slot.hash == hash && sameName(slot.line)) {
                return slot.line;
            }
        }
    }

    // Adds an entry; the caller has checked that the name is not there yet.
    void Add(std::uint64_t hash, std::size_t line);
    // Removes the entry of this line, if it is there.
    void Remove(std::uint64_t hash, std::size_t line);
    std::size_t Size() const { return m_size; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t line = kNone;
    };
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_size = 0;
};

} // namespace sorakin::ini
