// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Kana in UTF-8: hiragana written as katakana, and which text is a kana
// reading at all.

#include <string>
#include <string_view>

namespace sorakin::reading {

// Hiragana (ぁ to ゖ, ゝ and ゞ) become the katakana of the same sound (ァ to ヶ,
// ヽ and ヾ); everything else is copied as it is.
std::string ToKatakana(std::string_view text);

// True when the text is not empty and holds only kana of either kind,
// full-width, with the long-vowel mark ー, the middle dot ・, the iteration
// marks ゝゞヽヾ and spaces: a reading that can be romanised.
bool IsKanaReading(std::string_view text);

// Half-width katakana (ｦ to ﾝ, with ﾞ and ﾟ joined to the kana before them where
// a voiced or semi-voiced kana exists, ｰ, ｧ to ｯ, ･ and the half-width brackets
// and marks) become full-width; everything else is copied as it is.
std::string ToFullWidthKatakana(std::string_view text);

// Full-width katakana (and hiragana, read as katakana) written in half-width
// katakana: voiced and semi-voiced kana as the kana and ﾞ or ﾟ, ー as ｰ, ・ as ･,
// 「」、。 as ｢｣､｡. Kana half-width katakana lacks (ヰ ヱ ヮ ヵ ヶ) become the
// nearest it has (ｲ ｴ ﾜ ｶ ｹ); everything else is copied as it is.
std::string ToHalfWidthKatakana(std::string_view text);

} // namespace sorakin::reading
