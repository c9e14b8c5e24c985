// SPDX-License-Identifier: GPL-2.0-or-later
#include "ini/IniKeyIndex.h"

#include <utility>

namespace sorakin::ini {

// Keeps hashes and line numbers in a table with linear probing that is at most half full, so each
// probe meets a free slot and ends. The capacity is a power of two, which lets the mask turn a
// hash into its home slot; the ninth entry turns 16 slots into 32. Each slot keeps its full hash,
// so growing and removing need no names.
void IniKeyIndex::Add(std::uint64_t hash, std::size_t line) {
    if ((m_size + 1) * 2 > m_slots.size()) {
        Grow();
    }
    std::size_t i = hash & m_mask;
    while (m_slots[i].line != kNone) {
        i = (i + 1) & m_mask;
    }
    m_slots[i] = Slot{hash, line};
    ++m_size;
}

void IniKeyIndex::Remove(std::uint64_t hash, std::size_t line) {
    if (m_slots.empty()) {
        return;
    }
    std::size_t i = hash & m_mask;
    while (m_slots[i].line != line) {
        if (m_slots[i].line == kNone) {
            return;
        }
        i = (i + 1) & m_mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & m_mask; m_slots[j].line != kNone; j = (j + 1) & m_mask) {
        // With the hole at 3, an entry at 5 stays if its home is 4 and moves if it is 2. Across
        // the wrap, with the hole at 15 and the entry at 1, home 0 stays and home 14 moves.
        std::size_t home = m_slots[j].hash & m_mask;
        // The entry at j may move into the hole when its home is not in (hole, j].
        bool homeBetween = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (!homeBetween) {
            m_slots[hole] = m_slots[j];
            hole = j;
        }
    }
    m_slots[hole] = Slot{};
    --m_size;
}

void IniKeyIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    std::size_t capacity = old.empty() ? 16 : old.size() * 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.line != kNone) {
            std::size_t i = slot.hash & m_mask;
            while (m_slots[i].line != kNone) {
                i = (i + 1) & m_mask;
            }
            m_slots[i] = slot;
        }
    }
}

} // namespace sorakin::ini
