// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text of the message page: every shown line, joined by CR LF, no CR LF after
// the last one; an empty line while the text is still empty leaves it empty.
// Appending costs the length of the line only, however long the page has grown:
// the text is kept in blocks that are never moved or copied once written.
// A desktop page wraps it and mirrors each change into its widget.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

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

    std::string Text() const;
    std::size_t TextSize() const;
    // Lines that went into the page text; 0 while it is empty.
    std::size_t LineCount() const;
    void Clear();

private:
    std::atomic<bool> m_visible{true};
    mutable std::mutex m_mutex;
    // The text, cut anywhere; each block is filled up to the capacity it was made with.
    std::vector<std::string> m_blocks;
    std::size_t m_size = 0;
    std::size_t m_lines = 0;
};

} // namespace sorakin::messages
