// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/EditTracker.h"

#include <algorithm>

namespace sorakin::journal {

// Turns edits into saved old bytes and ranges to write. Before must see each edit in order and
// ahead of its application, because Keep copies old bytes out of the current text. Both share
// m_shiftFrom, the lowest offset from which bytes have moved: below it, offsets still match the
// old file. Once the edits end, Record joins the saved bytes with hashes of what Ranges yields.
void EditTracker::Keep(const std::string& current, std::size_t from, std::size_t to) {
    to = std::min({to, m_oldSize, m_shiftFrom});
    // Walk [from, to) and keep the gaps between the ranges kept already.
    std::vector<SavedBytes> added;
    std::size_t pos = from;
    while (pos < to) {
        std::size_t gapEnd = to;
        bool inside = false;
        for (const SavedBytes& saved : m_saved) {
            const std::size_t end = saved.offset + saved.bytes.size();
            if (saved.offset <= pos && pos < end) {
                pos = end;
                inside = true;
                break;
            }
            // With [4, 8) kept, a call for [2, 10) adds [2, 4), jumps to 8, then adds [8, 10):
            // bytes kept earlier are the true old ones and must not be replaced by edited ones.
            if (saved.offset > pos) {
                gapEnd = std::min(gapEnd, saved.offset);
            }
        }
        if (inside) {
            continue;
        }
        added.push_back(SavedBytes{pos, current.substr(pos, gapEnd - pos)});
        pos = gapEnd;
    }
    for (SavedBytes& saved : added) {
        m_saved.push_back(std::move(saved));
    }
}

void EditTracker::Mark(std::size_t from, std::size_t to) {
    if (from < to) {
        m_marked.emplace_back(from, to);
    }
}

void EditTracker::Before(const std::string& current, std::size_t offset, std::size_t erase, std::size_t inserted) {
    if (offset >= m_shiftFrom) {
        return; // from m_shiftFrom on everything is kept and written already
    }
    // Equal lengths move nothing, so m_shiftFrom stays; Keep drops any part past the old end,
    // which has no old bytes.
    if (erase == inserted) {
        Keep(current, offset, offset + erase);
        Mark(offset, offset + erase);
        return;
    }
    if (offset == current.size() && erase == 0) {
        Mark(offset, offset + inserted);
        return;
    }
    // Everything from here on moves: keep the old bytes up to where the tail
    // was kept before (or the old end), and write the whole new tail.
    Keep(current, offset, m_oldSize);
    // Lowered only after Keep, which stops at m_shiftFrom: set earlier, it would leave nothing to
    // save.
    m_shiftFrom = offset;
}

JournalRecord EditTracker::Record(const std::string& final) const {
    JournalRecord record;
    record.oldSize = m_oldSize;
    record.newSize = final.size();
    for (const SavedBytes& saved : m_saved) {
        if (!saved.bytes.empty()) {
            record.saved.push_back(saved);
        }
    }
    for (const auto& [from, length] : Ranges(final.size())) {
        record.written.push_back(WrittenRange{from, length, HashBytes(std::string_view(final).substr(from, length))});
    }
    return record;
}

std::vector<std::pair<std::size_t, std::size_t>> EditTracker::Ranges(std::size_t finalSize) const {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const auto& [from, to] : m_marked) {
        // A mark may reach past a shift point set later; the tail range covers that part.
        const std::size_t end = std::min({to, m_shiftFrom, finalSize});
        if (from < end) {
            spans.emplace_back(from, end);
        }
    }
    if (m_shiftFrom != kNone && m_shiftFrom < finalSize) {
        spans.emplace_back(m_shiftFrom, finalSize);
    }
    std::sort(spans.begin(), spans.end());
    // Merge touching and overlapping ranges: one write each.
    std::vector<std::pair<std::size_t, std::size_t>> merged;
    for (const auto& [from, to] : spans) {
        // Marks [2, 5) and [5, 7) with a shift at 10 and a final size of 14 give (2, 5) and (10,
        // 4) as offset and length.
        if (!merged.empty() && from <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, to);
        } else {
            merged.emplace_back(from, to);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (const auto& [from, to] : merged) {
        out.emplace_back(from, to - from);
    }
    return out;
}

} // namespace sorakin::journal
