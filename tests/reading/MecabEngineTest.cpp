// SPDX-License-Identifier: GPL-2.0-or-later
// The engine against the installed library and IPAdic (Debian's libmecab2
// and mecab-ipadic-utf8, which the build's package list installs).
#include "reading/MecabEngine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace sorakin::reading {
namespace {

// Loads MeCab engines and compares what they read, or why they fail to load, with fixed
// expectations. LoadIpadic pins the folder to kIpadicFolder, so the expected words stay the same
// when UniDic is installed as well. It records a failed load but still returns, so its callers
// have to stop on a null engine before they read. Read turns a text into words with a surface, a
// reading and a word class, and the helpers below join or compare such lists.
std::unique_ptr<MecabEngine> LoadIpadic() {
    MecabOptions options;
    options.dictionaryFolder = kIpadicFolder;
    auto load = MecabEngine::Load(options);
    EXPECT_EQ(load.problem, MecabProblem::None) << load.package << ": " << load.detail;
    return std::move(load.engine);
}

// Puts nothing between the surfaces, so a character that Read drops, adds or changes shows up as a
// difference from the input.
std::string Joined(const ReadingWords& words) {
    std::string text;
    for (const auto& word : words) {
        text += word.surface;
    }
    return text;
}

// With both end iterators given, std::equal also compares the lengths: a list that is only the
// start of the other is unequal, and neither is read past its end.
bool SameWords(const ReadingWords& a, const ReadingWords& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ReadingWord& x, const ReadingWord& y) {
        return x.surface == y.surface && x.reading == y.reading && x.wordClass == y.wordClass;
    });
}

// What one word should come out as. An empty reading means that the word has none, as for a space
// or Lemon.
struct Expected {
    const char* surface;
    const char* reading;
    WordClass wordClass;
};

TEST(MecabEngineTest, IpadicGivesReadingsAndWordClasses) {
    const auto engine = LoadIpadic();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Kind(), DictionaryKind::Ipadic);
    EXPECT_EQ(engine->DictionaryFolder(), kIpadicFolder);

    using enum WordClass;
    const struct {
        const char* text;
        std::vector<Expected> words;
    } cases[] = {
        {"東京タワー", {{"東京", "トウキョウ", ProperNoun}, {"タワー", "タワー", ProperNoun}}},
        {"新しいフォルダ", {{"新しい", "アタラシイ", Adjective}, {"フォルダ", "フォルダ", Noun}}},
        {"君の名は", {{"君", "キミ", Noun}, {"の", "ノ", Particle}, {"名", "ナ", Noun}, {"は", "ハ", Particle}}},
        {"感電", {{"感電", "カンデン", Noun}}},
        {"米津玄師", {{"米津", "ヨネツ", ProperNoun}, {"玄", "ゲン", ProperNoun}, {"師", "シ", Suffix}}},
        {"私は学校へ行く",
         {{"私", "ワタシ", Noun},
          {"は", "ハ", Particle},
          {"学校", "ガッコウ", Noun},
          {"へ", "ヘ", Particle},
          {"行く", "イク", Verb}}},
        // White space, Latin letters, digits and punctuation stand for
        // themselves; a word's reading is kana or nothing.
        {" Lemon - 2024、",
         {{" ", "", Symbol},
          {"Lemon", "", ProperNoun},
          {" ", "", Symbol},
          {"-", "", Symbol},
          {" ", "", Symbol},
          {"2024", "", Noun},
          {"、", "", Symbol}}},
        // Kana the dictionary does not know reads as it is written.
        {"ぴょぷぺ", {{"ぴょぷぺ", "ピョプペ", Noun}}},
        {"ヴョヴョ", {{"ヴョヴョ", "ヴョヴョ", ProperNoun}}},
        {"ｶﾀｶﾅ ｶﾞｷﾞﾊﾟ", {{"ｶﾀｶﾅ", "カタカナ", Noun}, {" ", "", Symbol}, {"ｶﾞｷﾞﾊﾟ", "ガギパ", Noun}}},
    };
    for (const auto& c : cases) {
        const auto words = engine->Read(c.text);
        // This has to stop the test: the loop below uses one index for both lists and would run
        // past the end of c.words if Read gave more words.
        ASSERT_EQ(words.size(), c.words.size()) << c.text;
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].surface, c.words[i].surface) << c.text << " #" << i;
            EXPECT_EQ(words[i].reading, c.words[i].reading) << c.text << " #" << i;
            EXPECT_EQ(words[i].wordClass, c.words[i].wordClass) << c.text << " #" << i;
        }
    }
}

TEST(MecabEngineTest, SurfacesJoinedGiveBackTheText) {
    const auto engine = LoadIpadic();
    ASSERT_NE(engine, nullptr);
    const char* texts[] = {
        "米津玄師 - Lemon",
        "  two leading, two trailing  ",
        "tab\tand\nnew line",
        "ＡＢＣ１２３　全角　スペース",
        "ｶﾀｶﾅ ﾊﾝｶｸ ｶﾞｷﾞ",
        "01 - 初音ミク feat. 黒うさP (2024).mp3",
        "ひらがな カタカナ 漢字 abc 123",
        ("a\xff"
         "b 米\xe7\xb1 津"), // stray bytes
        " ",
        "",
    };
    for (const char* text : texts) {
        const auto words = engine->Read(text);
        // White space at either end, tabs, line breaks and bytes that are not valid UTF-8 all have
        // to survive, so nothing may be trimmed or normalised.
        EXPECT_EQ(Joined(words), text);
        // An empty surface leaves no trace in the joined text, so the comparison above cannot
        // notice one.
        for (const auto& word : words) {
            EXPECT_FALSE(word.surface.empty()) << text;
        }
    }
    EXPECT_TRUE(engine->Read("").empty());
}

TEST(MecabEngineTest, DefaultDictionaryIsUniDicWhenInstalledElseIpadic) {
    const auto load = MecabEngine::Load();
    ASSERT_EQ(load.problem, MecabProblem::None) << load.package << ": " << load.detail;
    ASSERT_NE(load.engine, nullptr);
    // The right answer depends on the machine, so the test looks for UniDic first and accepts the
    // dictionary that follows from it. The word read below has the same reading in both.
    const bool uniDic = HoldsDictionary(kUniDicFolder);
    EXPECT_EQ(load.engine->Kind(), uniDic ? DictionaryKind::UniDic : DictionaryKind::Ipadic);
    EXPECT_EQ(load.engine->DictionaryFolder(), uniDic ? kUniDicFolder : kIpadicFolder);
    const auto words = load.engine->Read("感電");
    ASSERT_EQ(words.size(), 1U);
    EXPECT_EQ(words[0].reading, "カンデン");
}

// Each row spoils one thing, the library or the folder, so the problem reported can be put down to
// it.
TEST(MecabEngineTest, WhatIsMissingNamesThePackageToInstall) {
    test::TempDir empty;
    test::TempDir unknownFormat; // a dictionary whose readings cannot be found
    unknownFormat.WriteFile("dicrc", "cost-factor = 800\nnode-format-chasen = %m\\t%f[7]\n");
    // With both files present the folder counts as a dictionary, so the load has to fail as
    // unsupported and not as missing.
    unknownFormat.WriteFile("sys.dic", "");
    test::TempDir broken; // IPAdic's dicrc over files that are no dictionary
    // This dicrc gives UTF-8 and field 7, which leaves the contents of the other files as the
    // reason to fail.
    broken.WriteFile("dicrc", "config-charset = UTF-8\nnode-format-yomi = %pS%f[7]\n");
    broken.WriteFile("sys.dic", "not a dictionary");
    broken.WriteFile("char.bin", "not a table");
    broken.WriteFile("matrix.bin", "not a matrix");
    broken.WriteFile("unk.dic", "not a dictionary");

    const struct {
        const char* name;
        std::string library;
        std::string folder;
        MecabProblem problem;
        // A library problem names libmecab2. For a dictionary problem the folder decides:
        // kUniDicFolder leads to unidic-mecab, the other folders here to mecab-ipadic-utf8.
        const char* package;
    } cases[] = {
        {"no library", "libsorakin-no-such-mecab.so.2", kIpadicFolder, MecabProblem::LibraryMissing, "libmecab2"},
        {"a library without MeCab", "libc.so.6", kIpadicFolder, MecabProblem::LibraryIncomplete, "libmecab2"},
        {"an empty folder", "libmecab.so.2", empty.Path(), MecabProblem::DictionaryMissing, "mecab-ipadic-utf8"},
        {"no folder", "libmecab.so.2", empty / "gone", MecabProblem::DictionaryMissing, "mecab-ipadic-utf8"},
        {"UniDic's folder, UniDic missing", "libmecab.so.2", kUniDicFolder, MecabProblem::DictionaryMissing,
         "unidic-mecab"},
        {"an unknown dictionary", "libmecab.so.2", unknownFormat.Path(), MecabProblem::DictionaryUnsupported,
         "mecab-ipadic-utf8"},
        // mecab-ipadic, which mecab-ipadic-utf8 depends on, is in EUC-JP.
        {"a dictionary not in UTF-8", "libmecab.so.2", "/var/lib/mecab/dic/ipadic", MecabProblem::DictionaryUnsupported,
         "mecab-ipadic-utf8"},
        {"a broken dictionary", "libmecab.so.2", broken.Path(), MecabProblem::DictionaryUnreadable,
         "mecab-ipadic-utf8"},
    };
    for (const auto& c : cases) {
        if (c.folder == kUniDicFolder && HoldsDictionary(c.folder)) {
            continue; // installed here: nothing is missing
        }
        MecabOptions options;
        options.library = c.library;
        options.dictionaryFolder = c.folder;
        const auto load = MecabEngine::Load(options);
        EXPECT_EQ(load.engine, nullptr) << c.name;
        EXPECT_EQ(load.problem, c.problem) << c.name;
        EXPECT_EQ(load.package, c.package) << c.name;
        // Only the presence of a text is checked, not its wording.
        EXPECT_FALSE(load.detail.empty()) << c.name;
    }
}

TEST(MecabEngineTest, TwoThreadsReadAtOnce) {
    const auto engine = LoadIpadic();
    ASSERT_NE(engine, nullptr);
    // Texts of different lengths: a reading of one taken while the other is
    // being read comes out with the other's words or surfaces.
    const std::string texts[] = {"君の名は", "東京タワー 333m 米津玄師 - Lemon (2018) 新しいフォルダ.flac"};
    // Taken on one thread before the others start, so these are results that no second reading
    // could have disturbed.
    const ReadingWords expected[] = {engine->Read(texts[0]), engine->Read(texts[1])};
    std::atomic<int> ready = 0;
    // Plain ints are enough: each thread writes only its own element, and the totals are read
    // after both have been joined.
    int mismatches[2] = {0, 0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // t is captured by value because the loop changes it while the thread runs. Everything
        // else outlives the threads and is shared by reference, the engine included.
        threads.emplace_back([&, t] {
            ++ready;
            // Each thread counts itself in and waits for the other. Without this, the first could
            // be through its 5000 rounds before the second has started, and the readings would not
            // overlap.
            while (ready < 2) {
                std::this_thread::yield();
            }
            for (int i = 0; i < 5000; ++i) {
                if (!SameWords(engine->Read(texts[t]), expected[t])) {
                    ++mismatches[t];
                }
            }
        });
    }
    // The counters may be read only after the joins, and destroying a std::thread that is still
    // joinable would end the program.
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
}

} // namespace
} // namespace sorakin::reading
