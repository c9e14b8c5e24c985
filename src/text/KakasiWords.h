// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Words with readings from KAKASI's reading passes (pass 1, then
// Pass2ReadingOptions): the words it split apart with spaces, each in
// full-width katakana where KAKASI read it.

#include <string_view>

#include "reading/ReadingWord.h"

namespace sorakin::text {

// Each word between spaces: a word of kana (ー and the iteration marks
// included) is read as it is written; a word without kana stands for itself,
// spaced like the others, as KAKASI spaces it. Within a word, kana and other
// text are cut apart, the other text as Symbol words, so that nothing is put
// between them. KAKASI puts a space before ASCII text that follows Japanese
// ("タワー .txt"); where source, the text KAKASI was given, has none there,
// the ASCII word is a Symbol, so that it stays joined (".txt").
reading::ReadingWords WordsFromKakasiReading(std::string_view splitText, std::string_view source);

} // namespace sorakin::text
