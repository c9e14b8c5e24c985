// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of the message page: every shown line, joined by CR LF, no CR LF after
// the last one; an empty line while the text is still empty leaves it empty.
// Appending costs the length of the line only, however long the page has grown:
// the text is kept in blocks that are never moved or copied once written.
// With a line limit the oldest lines are dropped first once the page holds more.
// A desktop page wraps it and mirrors each change into its widget.

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

#include "messages/IMessagePage.h"

namespace sorakin::messages {

class CMessagePage : public IMessagePage {
public:
    bool IsVisible() override { return m_visible.load(); }
    void SetVisible(bool visible) { m_visible.store(visible); }

    void AppendLine(const std::string& line) override { Add(line); }
    // Adds a line to the page text; false when the text did not change (an
    // empty line while the text is empty).
    bool Add(const std::string& line);

    // 0: no limit. A lower limit drops the oldest lines at the next Add.
    void SetLineLimit(std::size_t limit);

    std::string Text() const;
    std::size_t TextSize() const;
    // Lines that went into the page text; 0 while it is empty.
    std::size_t LineCount() const;
    void Clear();

private:
    std::atomic<bool> m_visible{true};
    mutable std::mutex m_mutex;
    void DropOldestLine();

    // The text, cut between lines; each block is filled up to the capacity it
    // was made with. The front block's text starts at m_frontOffset.
    std::deque<std::string> m_blocks;
    std::size_t m_frontOffset = 0;
    // The length of each line in the text, oldest first.
    std::deque<std::size_t> m_lineLengths;
    std::size_t m_size = 0;
    std::size_t m_lines = 0;
    std::size_t m_limit = 0;
};

} // namespace sorakin::messages
