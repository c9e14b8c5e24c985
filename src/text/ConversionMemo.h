// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a job has converted already: a text met again (an album's artist and
// album on each of its tracks, a composer, an encoder) is not converted again.
// Only a conversion that wrote no error line is kept, so that every failure
// is reported each time it happens.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "text/ConversionMode.h"

namespace sorakin::text {

class ConversionMemo {
public:
    // nullptr when the text was not converted in this mode yet.
    const std::string* Find(ConversionMode mode, const std::string& text) const;
    void Keep(ConversionMode mode, const std::string& text, const std::string& converted);
    void Clear();

    // Past this many bytes of texts the memo starts again, so that a job of
    // millions of items does not grow it without end.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

private:
    using Texts = std::unordered_map<std::string, std::string>;
    Texts& Of(ConversionMode mode) { return mode == ConversionMode::Romaji ? m_romaji : m_kana; }
    const Texts& Of(ConversionMode mode) const { return mode == ConversionMode::Romaji ? m_romaji : m_kana; }

    Texts m_romaji;
    Texts m_kana;
    std::size_t m_bytes = 0;
};

} // namespace sorakin::text
