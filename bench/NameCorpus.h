// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Names as users have them on disk: music tracks, album folders, documents,
// photos and episodes, in kanji, kana of both widths, full-width letters and
// ASCII, with track numbers, brackets and symbols. The same seed gives the same
// names on every machine.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sorakin::bench {

struct CorpusItem {
    std::string name;
    bool folder = false; // made as a folder, not a file
};

// Makes count names, all different from each other. When accept is given, a
// candidate is kept only when accept returns true for it (the caller uses it to
// keep the converted names apart as well).
std::vector<CorpusItem> MakeCorpus(std::size_t count, std::uint32_t seed,
                                   const std::function<bool(const std::string&)>& accept = {});

} // namespace sorakin::bench
