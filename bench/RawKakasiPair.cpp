// SPDX-License-Identifier: GPL-2.0-or-later
#include "RawKakasiPair.h"

namespace sorakin::bench {

// Chains both passes through m_middle, cleared first because RawKakasiCopy::Run appends to it.
bool RawKakasiPair::Run(const std::string& cp932, std::string& out) const {
    m_middle.clear();
    return m_first.Run(cp932, m_middle) && m_second.Run(m_middle, out);
}

} // namespace sorakin::bench
