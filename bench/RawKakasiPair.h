// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The yardstick for the converter: two isolated copies of libkakasi, one per
// pass, each given its option list once, called directly on CP932 text with
// nothing around them.

#include <string>

#include "RawKakasiCopy.h"

namespace sorakin::bench {

class RawKakasiPair {
public:
    RawKakasiPair(const RawKakasiCopy& first, const RawKakasiCopy& second) : m_first(first), m_second(second) {}
    // Both passes on one CP932 text.
    bool Run(const std::string& cp932, std::string& out) const;

private:
    const RawKakasiCopy& m_first;
    const RawKakasiCopy& m_second;
    mutable std::string m_middle;
};

} // namespace sorakin::bench
