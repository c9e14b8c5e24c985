// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Wall-clock timing for the benchmark: seconds since construction or Restart.

#include <chrono>

namespace sorakin::bench {

class BenchClock {
public:
    BenchClock() : m_start(std::chrono::steady_clock::now()) {}
    void Restart() { m_start = std::chrono::steady_clock::now(); }
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace sorakin::bench
