// SPDX-License-Identifier: GPL-2.0-or-later
// The converter with a reading engine and a romaji style chosen.
#include "NameCorpus.h"
#include "messages/CBaseDebug.h"
#include "support/FakeUserInterface.h"
#include "support/TempDir.h"
#include "text/CKakasiConverter.h"
#include "text/CReplaceTable.h"
#include "text/ReadingChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorakin {
namespace {

using reading::LetterCase;
using reading::RomajiStyle;
using reading::WordSpacing;
using text::ConversionMode;
using text::ReadingEngine;

// Checks what a name turns into when a ReadingChoice picks the engine and the romaji style. Two
// tests compare the three-argument Convert with the two-argument one, and the others compare it
// with fixed strings. The fixture gives each test its own converter over two replace tables that
// are never loaded, with a RecordingPage behind the message sink. A test converts first and reads
// page.lines afterwards: no lines after a normal run, one line when the engine cannot be loaded.
class ReadingConverterTest : public ::testing::Test {
protected:
    // The defaults stand for "no change", so a row names only the settings it is about.
    // mecabDictionary keeps its own default here; a test that needs another folder sets it on the
    // returned copy.
    static text::ReadingChoice Choice(ReadingEngine engine, RomajiStyle style,
                                      LetterCase letterCase = LetterCase::AsWritten,
                                      WordSpacing spacing = WordSpacing::AsSplit, bool particles = false) {
        text::ReadingChoice choice;
        choice.engine = engine;
        choice.romaji = {style, letterCase, spacing, particles};
        return choice;
    }

    // The order of these members matters, as C++ constructs them from top to bottom: messages
    // needs the address of page, and converter needs both tables and messages.
    text::CReplaceTable before;
    text::CReplaceTable after;
    test::RecordingPage page;
    messages::CBaseDebug messages{&page};
    text::CKakasiConverter converter{before, after, messages};
};

// The default choice is the converter as it always was, in both modes.
TEST_F(ReadingConverterTest, TheDefaultChoiceGivesKakasisOwnOutput) {
    const char* names[] = {"東京タワー.txt", "米津玄師 - 感電.mp3", "さくら（独唱）",
                           "ﾊﾝｶｸ ｶﾀｶﾅ",      "ＡＢＣ１２３",        "01 夜に駆ける (Disc 1).flac",
                           "君の名は。",     "〜波ダッシュ〜",      "plain.txt",
                           "絵文字😀入り"};
    // Two modes and ten names give twenty comparisons. Neither side is a fixed string, so this
    // holds the two overloads together without tying the test to one reading.
    for (const ConversionMode mode : {ConversionMode::Romaji, ConversionMode::HalfWidthKatakana}) {
        for (const char* name : names) {
            EXPECT_EQ(converter.Convert(mode, text::ReadingChoice(), name), converter.Convert(mode, name)) << name;
        }
    }
    EXPECT_TRUE(page.lines.empty());
}

// The same on the benchmark's whole corpus (its seed and size).
TEST_F(ReadingConverterTest, TheDefaultChoiceGivesKakasisOwnOutputOnTheBenchmarkCorpus) {
    const std::vector<bench::CorpusItem> corpus = bench::MakeCorpus(10000, 20240615);
    // With an empty corpus the loops below would compare nothing and the test would pass.
    ASSERT_EQ(corpus.size(), 10000U);
    int differ = 0;
    for (const ConversionMode mode : {ConversionMode::Romaji, ConversionMode::HalfWidthKatakana}) {
        for (const bench::CorpusItem& item : corpus) {
            const std::string chosen = converter.Convert(mode, text::ReadingChoice(), item.name);
            // The increment runs only for a difference, so all of them are counted over both modes
            // but only the first five are printed: 300 differences give five names and the final
            // count of 300.
            if (chosen != converter.Convert(mode, item.name) && ++differ <= 5) {
                ADD_FAILURE() << item.name << " -> " << chosen;
            }
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(ReadingConverterTest, StylesWriteTheReadingsOfEitherEngine) {

    // The first three rows show how the styles treat long vowels in the same word: "tokyo tawa"
    // drops them, "tōkyō tawā" marks them and "toukyou tawaa" spells them out. In the last row
    // WordSpacing::None joins the split words to "tokyotawa", while the space already in the name,
    // before "Disc1", stays.
    const struct {
        ReadingEngine engine;
        ConversionMode mode;
        text::ReadingChoice choice;
        const char* name;
        const char* converted;
    } cases[] = {
        // KAKASI's words and readings, written in the styles.
        {ReadingEngine::Kakasi, ConversionMode::Romaji, Choice(ReadingEngine::Kakasi, RomajiStyle::Hepburn),
         "東京タワー.txt", "tokyo tawa.txt"},
        {ReadingEngine::Kakasi, ConversionMode::Romaji, Choice(ReadingEngine::Kakasi, RomajiStyle::HepburnMacron),
         "東京タワー", "tōkyō tawā"},
        {ReadingEngine::Kakasi, ConversionMode::Romaji, Choice(ReadingEngine::Kakasi, RomajiStyle::Wapuro),
         "東京タワー", "toukyou tawaa"},
        {ReadingEngine::Kakasi, ConversionMode::Romaji,
         Choice(ReadingEngine::Kakasi, RomajiStyle::Hepburn, LetterCase::Title), "米津玄師 - 感電.mp3",
         "Kome Tsu Gen Shi - Kanden.mp3"},
        {ReadingEngine::Kakasi, ConversionMode::Romaji, Choice(ReadingEngine::Kakasi, RomajiStyle::Hepburn),
         "ＡＢＣ テスト", "ABC tesuto"},
        // The style does not change half-width katakana.
        {ReadingEngine::Kakasi, ConversionMode::HalfWidthKatakana, Choice(ReadingEngine::Kakasi, RomajiStyle::Hepburn),
         "東京タワー", "ﾄｳｷｮｳ ﾀﾜｰ"},
        // MeCab's words: whole words, the extension and Latin kept together.
        {ReadingEngine::Mecab, ConversionMode::Romaji, Choice(ReadingEngine::Mecab, RomajiStyle::Kakasi),
         "新しいフォルダ", "atarashii foruda"},
        {ReadingEngine::Mecab, ConversionMode::HalfWidthKatakana, Choice(ReadingEngine::Mecab, RomajiStyle::Kakasi),
         "新しいフォルダ", "ｱﾀﾗｼｲ ﾌｫﾙﾀﾞ"},
        {ReadingEngine::Mecab, ConversionMode::Romaji,
         Choice(ReadingEngine::Mecab, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, true),
         "君の名は.txt", "Kimi No Na Wa.txt"},
        {ReadingEngine::Mecab, ConversionMode::Romaji, Choice(ReadingEngine::Mecab, RomajiStyle::Hepburn),
         "さくら（独唱）.mp3", "sakura(dokusho).mp3"},
        {ReadingEngine::Mecab, ConversionMode::Romaji,
         Choice(ReadingEngine::Mecab, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::None),
         "東京タワー Disc1.flac", "tokyotawa Disc1.flac"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converter.Convert(c.mode, c.choice, c.name), c.converted) << c.name;
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(page.lines.empty()) << page.lines.front();
}

// A chosen engine that cannot be loaded converts nothing and says which
// package to install.
TEST_F(ReadingConverterTest, AMissingMecabDictionaryLeavesTheNameAndNamesThePackage) {
    // A folder that exists but holds no dictionary makes the load fail even on a machine where
    // MeCab is fully installed.
    test::TempDir empty;
    text::ReadingChoice choice = Choice(ReadingEngine::Mecab, RomajiStyle::Hepburn);
    choice.mecabDictionary = empty.Path();
    EXPECT_EQ(converter.Convert(ConversionMode::Romaji, choice, "東京タワー"), "東京タワー");
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(page.lines.size(), 1U);
    EXPECT_NE(page.lines[0].find("[◆エラー]MeCabを使えません"), std::string::npos) << page.lines[0];
    EXPECT_NE(page.lines[0].find("mecab-ipadic-utf8"), std::string::npos) << page.lines[0];
}

} // namespace
} // namespace sorakin
