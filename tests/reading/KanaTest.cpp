// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Kana.h"

#include <gtest/gtest.h>

namespace sorakin::reading {
namespace {

// Runs the kana conversions over tables of input and expected output and prints the input when a
// row fails. Hiragana turns into katakana, half-width katakana into full-width and back, and the
// last test decides which strings count as a kana reading. Text a conversion does not cover, such
// as kanji, Latin letters or a stray byte, has to come through unchanged.
TEST(KanaTest, HiraganaBecomesKatakanaAndTheRestStays) {
    const struct {
        const char* text;
        const char* katakana;
    } cases[] = {
        {"よねづけんし", "ヨネヅケンシ"},
        {"ぁぃぅぇぉっゃゅょゎゕゖ", "ァィゥェォッャュョヮヵヶ"},
        {"いすゞ", "イスヾ"},
        {"こゝろ", "コヽロ"},
        {"東京タワー abc", "東京タワー abc"},
        {"ゔ", "ヴ"},
        {"", ""},
        {"\xff"
         "あ",
         "\xff"
         "ア"}, // a stray byte is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToKatakana(c.text), c.katakana) << c.text;
    }
}

TEST(KanaTest, HalfWidthKatakanaBecomesFullWidth) {
    const struct {
        const char* text;
        const char* full;
    } cases[] = {
        {"ﾄｳｷｮｳﾀﾜｰ", "トウキョウタワー"},
        {"ｶﾞｷﾞｸﾞｹﾞｺﾞ ｻﾞｼﾞｽﾞｾﾞｿﾞ ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ", "ガギグゲゴ ザジズゼゾ ダヂヅデド"},
        {"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ｳﾞ", "バビブベボ パピプペポ ヴ"},
        {"ｯﾂﾞｯ ｧｨｩｪｫｬｭｮ ｦﾝ", "ッヅッ ァィゥェォャュョ ヲン"},
        {"ｱﾞ ﾏﾟ", "ア゛ マ゜"}, // a mark no kana takes stays a mark
        {"｢ｶﾅ｣､｡･", "「カナ」、。・"},
        {"abc 東京", "abc 東京"},
    };
    for (const auto& c : cases) {
        // A half-width kana and its mark are two characters that must merge into one, ｶﾞ into ガ.
        EXPECT_EQ(ToFullWidthKatakana(c.text), c.full) << c.text;
    }
}

TEST(KanaTest, FullWidthKatakanaBecomesHalfWidthAndBack) {
    const struct {
        const char* text;
        const char* half;
    } cases[] = {
        {"トウキョウタワー", "ﾄｳｷｮｳﾀﾜｰ"},
        {"ガギグゲゴ ザジズゼゾ ダヂヅデド バビブベボ パピプペポ ヴ",
         "ｶﾞｷﾞｸﾞｹﾞｺﾞ ｻﾞｼﾞｽﾞｾﾞｿﾞ ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ｳﾞ"},
        {"ァィゥェォッャュョヲン", "ｧｨｩｪｫｯｬｭｮｦﾝ"},
        {"「カナ」、。・", "｢ｶﾅ｣､｡･"},
        {"よねづ", "ﾖﾈﾂﾞ"},
        {"abc 東京 ＡＢＣ", "abc 東京 ＡＢＣ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHalfWidthKatakana(c.text), c.half) << c.text;
        // The way back gives katakana, so this hiragana row would return as ヨネヅ and cannot match
        // its own input.
        if (std::string(c.text) != "よねづ") {
            EXPECT_EQ(ToFullWidthKatakana(c.half), c.text) << c.half;
        }
    }
    // These kana have no half-width form and fall back to a plain one, ヵ to ｶ. That cannot be
    // undone, so they stay out of the round trip.
    EXPECT_EQ(ToHalfWidthKatakana("ヰヱヮヵヶ"), "ｲｴﾜｶｹ");
}

TEST(KanaTest, OnlyKanaIsAReading) {
    const struct {
        const char* text;
        bool reading;
    } cases[] = {
        {"ヨネヅ ケンシ", true}, {"よねづ　けんし", true}, {"トウキョウタワー", true},
        {"ヴァイオリン", true},  {"ハツネ・ミク", true},   {"Yonezu, Kenshi", false},
        {"米津玄師", false},     {"ヨネヅ1", false},       {"", false},
        {"ー", false},           {"ｶﾀｶﾅ", false},
    };
    for (const auto& c : cases) {
        // Spaces and ・ may stand between kana, but a lone ー is not enough.
        EXPECT_EQ(IsKanaReading(c.text), c.reading) << c.text;
    }
}

} // namespace
} // namespace sorakin::reading
