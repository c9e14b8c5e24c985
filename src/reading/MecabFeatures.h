// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A MeCab word's feature list: its fields, and the word class its
// part-of-speech fields give.

#include "reading/ReadingWord.h"

#include <string_view>
#include <vector>

namespace sorakin::reading {

// Splits the comma-separated features. A field in double quotes may hold
// commas (UniDic's accent fields: "1,0"); its outer quotes are left out and
// a doubled quote inside is kept as written (no field read here holds one).
std::vector<std::string_view> SplitFeatures(std::string_view features);

// The word class of IPAdic's and UniDic's part-of-speech fields: the major
// class and the first subclass (名詞,固有名詞 / 助詞,格助詞 / 名詞,接尾 / ...).
WordClass WordClassOf(std::string_view major, std::string_view minor);

} // namespace sorakin::reading
