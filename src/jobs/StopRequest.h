// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user's request that the running job stop. A job looks at it between
// items: the item in hand is finished and logged, the rest is left as it is.
// Set from any thread; cleared when the next job is claimed.

#include <atomic>

namespace sorakin::jobs {

class StopRequest {
public:
    void Request() { m_requested.store(true); }
    void Clear() { m_requested.store(false); }
    bool IsRequested() const { return m_requested.load(); }

private:
    std::atomic<bool> m_requested{false};
};

} // namespace sorakin::jobs
