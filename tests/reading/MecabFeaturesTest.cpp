// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabFeatures.h"

#include <gtest/gtest.h>

#include <string>

namespace sorakin::reading {
namespace {

// Checks the two steps from a MeCab feature line to a word class. SplitFeatures cuts the line into
// fields, and WordClassOf maps a major and a minor part of speech to a WordClass, with names from
// both IPAdic and UniDic in its table.
TEST(MecabFeaturesTest, FeaturesSplitAtCommasOutsideQuotes) {
    const struct {
        const char* features;
        // A view cannot leave out a character in its middle, so the outer quotes go but a doubled
        // quote inside stays doubled.
        std::vector<std::string_view> fields;
    } cases[] = {
        {"名詞,固有名詞,人名,姓,*,*,米津,ヨネツ,ヨネツ",
         {"名詞", "固有名詞", "人名", "姓", "*", "*", "米津", "ヨネツ", "ヨネツ"}},
        {"名詞,普通名詞,一般,*,*,*,\"1,0\",C1,コウエン",
         {"名詞", "普通名詞", "一般", "*", "*", "*", "1,0", "C1", "コウエン"}},
        {"\"a\"\"b,c\",d", {"a\"\"b,c", "d"}},
        {"\"unclosed,x", {"unclosed,x"}},
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        // There is one field more than there are commas outside quotes: "a,,b," has three and
        // gives four, and an empty line gives one empty field.
        EXPECT_EQ(SplitFeatures(c.features), c.fields) << c.features;
    }
}

TEST(MecabFeaturesTest, PartOfSpeechGivesTheWordClass) {
    const struct {
        const char* major;
        const char* minor;
        WordClass wordClass;
    } cases[] = {
        // IPAdic
        {"名詞", "固有名詞", WordClass::ProperNoun},
        {"名詞", "一般", WordClass::Noun},
        {"名詞", "接尾", WordClass::Suffix},
        {"動詞", "接尾", WordClass::Suffix},
        {"動詞", "自立", WordClass::Verb},
        {"形容詞", "自立", WordClass::Adjective},
        {"副詞", "一般", WordClass::Adverb},
        {"助詞", "係助詞", WordClass::Particle},
        {"助動詞", "*", WordClass::AuxiliaryVerb},
        {"接頭詞", "名詞接続", WordClass::Prefix},
        {"記号", "空白", WordClass::Symbol},
        {"感動詞", "*", WordClass::Other},
        {"連体詞", "*", WordClass::Other},
        // UniDic
        {"名詞", "普通名詞", WordClass::Noun},
        {"代名詞", "*", WordClass::Noun},
        {"形状詞", "一般", WordClass::Adjective},
        {"接頭辞", "*", WordClass::Prefix},
        {"接尾辞", "名詞的", WordClass::Suffix},
        {"補助記号", "句点", WordClass::Symbol},
        {"空白", "*", WordClass::Symbol},
        {"", "", WordClass::Other},
    };
    // The minor part can override the major: 接尾 makes a Suffix of both 名詞 and 動詞.
    for (const auto& c : cases) {
        EXPECT_EQ(WordClassOf(c.major, c.minor), c.wordClass) << c.major << "," << c.minor;
    }
}

} // namespace
} // namespace sorakin::reading
