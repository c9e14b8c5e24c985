// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/ConversionMemo.h"

namespace sorakin::text {

// The pointer leads into the map and is good until Clear, which Keep may call.
const std::string* ConversionMemo::Find(ConversionMode mode, const std::string& text) const {
    const Texts& texts = Of(mode);
    const auto found = texts.find(text);
    return found == texts.end() ? nullptr : &found->second;
}

void ConversionMemo::Keep(ConversionMode mode, const std::string& text, const std::string& converted) {
    const std::size_t bytes = text.size() + converted.size();
    // Tested before adding, so a pair larger than the limit is still kept, alone.
    if (m_bytes + bytes > kMaxBytes) {
        Clear();
    }
    // A text already kept adds no bytes.
    if (Of(mode).try_emplace(text, converted).second) {
        m_bytes += bytes;
    }
}

void ConversionMemo::Clear() {
    m_romaji.clear();
    m_kana.clear();
    m_bytes = 0;
}

} // namespace sorakin::text
