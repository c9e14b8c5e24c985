// SPDX-License-Identifier: GPL-2.0-or-later
// ENAMDICT's full names, from a small file of made-up entries in its form
// (tests/data/enamdict), and the MeCab engine reading them as whole words.
#include "reading/FullNames.h"
#include "reading/MecabEngine.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sorakin::reading {
namespace {

const std::string kFixture = std::string(SORAKIN_TEST_DATA) + "/enamdict/enamdict";

std::shared_ptr<const FullNames> LoadFixture() {
    std::optional<FullNames> names = FullNames::Load(kFixture);
    EXPECT_TRUE(names.has_value()) << kFixture;
    return names ? std::make_shared<const FullNames>(std::move(*names)) : nullptr;
}

TEST(FullNamesTest, KeepsOnlyTheFullNamesWithKanaReadings) {
    const auto names = LoadFixture();
    ASSERT_NE(names, nullptr);
    const struct {
        const char* written;
        const char* reading; // null: left out
    } cases[] = {
        // A space marks where the romanised form ends the family name.
        {"東海林空太", "ショウジ ソラタ"}, // "Shouji Sorata (1990.1.1-)"
        {"東海林空太郎", "ショウジ クウタロウ"},
        {"宮野ひかり子", "ミヤノ ヒカリコ"}, // (f,h), given twice alike
        {"伊達野政宗", "ダテノ マサムネ"},   // (h) in the second sense
        {"佐東英作", "サトウ エイサク"},     // "Sato Eisaku": Hepburn's plain long vowel
        {"大空翔", "オオゾラカケル"},        // one romanised word: no split known
        {"北風小百合", "キタカゼ サユリ"},   // the last line, without a line break
        {"星野", nullptr},                   // (s)
        {"山風谷", nullptr},                 // (p,s)
        {"南山田", nullptr},                 // "(h)" inside the gloss
        {"空太", nullptr},                   // two characters
        {"森野明音", nullptr},               // two readings
        {"ソラタロウ", nullptr},             // kana alone
        {"英字太郎", nullptr},               // a reading in letters
        {"欠太郎", nullptr},                 // an empty reading
        {"壊行太郎", nullptr},               // no closing bracket
        {"括弧太郎", nullptr},               // no closing parenthesis
        {"A太郎", nullptr},                  // bytes that are no EUC-JP before it
    };
    for (const auto& c : cases) {
        const std::string* reading = names->ReadingOf(c.written);
        if (c.reading == nullptr) {
            EXPECT_EQ(reading, nullptr) << c.written << " read as " << *reading;
        } else {
            ASSERT_NE(reading, nullptr) << c.written;
            const size_t family = names->FamilyLengthOf(c.written);
            EXPECT_EQ(family == 0 ? *reading : reading->substr(0, family) + " " + reading->substr(family), c.reading)
                << c.written;
        }
    }
    EXPECT_EQ(names->Size(), 7U);
}

TEST(FullNamesTest, AFileThatCannotBeReadGivesNone) {
    test::TempDir folder;
    EXPECT_EQ(FullNames::Load(folder / "enamdict"), std::nullopt);
    EXPECT_EQ(FullNames::Load(folder.Path()), std::nullopt);
    EXPECT_EQ(FullNames::FromEnamdict("").Size(), 0U);
}

TEST(FullNamesTest, FindsTheLeftmostNameAndTheLongestThere) {
    const auto names = LoadFixture();
    ASSERT_NE(names, nullptr);
    const struct {
        const char* text;
        size_t from;
        const char* found; // null: none
        size_t begin;
    } cases[] = {
        {"東海林空太", 0, "東海林空太", 0},
        {"東海林空太郎", 0, "東海林空太郎", 0},
        {"01 東海林空太 - 北風小百合.mp3", 0, "東海林空太", 3},
        {"01 東海林空太 - 北風小百合.mp3", 3 + 15, "北風小百合", 3 + 15 + 3},
        {"東海林空太", 3, nullptr, 0}, // starting inside the name
        {"空太と星野と森野明音", 0, nullptr, 0},
        {"東海林空", 0, nullptr, 0},
        {"\xe6\x9d\xb1\xff北風小百合", 0, "北風小百合", 4}, // after a stray byte
        {"", 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        const FullNameMatch match = names->Find(c.text, c.from);
        if (c.found == nullptr) {
            EXPECT_EQ(match.length, 0U) << c.text;
            continue;
        }
        ASSERT_NE(match.length, 0U) << c.text;
        EXPECT_EQ(std::string(c.text).substr(match.begin, match.length), c.found) << c.text;
        EXPECT_EQ(match.begin, c.begin) << c.text;
        ASSERT_NE(match.reading, nullptr) << c.text;
        EXPECT_EQ(*match.reading, *names->ReadingOf(c.found)) << c.text;
    }
}

std::unique_ptr<MecabEngine> LoadIpadic(const std::shared_ptr<const FullNames>& names) {
    MecabOptions options;
    options.dictionaryFolder = kIpadicFolder;
    if (names != nullptr) {
        options.fullNames = [names] { return names; };
    }
    auto load = MecabEngine::Load(options);
    EXPECT_EQ(load.problem, MecabProblem::None) << load.package << ": " << load.detail;
    return std::move(load.engine);
}

void ExpectSameWords(const ReadingWords& got, const ReadingWords& expected, const std::string& text) {
    ASSERT_EQ(got.size(), expected.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].surface, expected[i].surface) << text << " #" << i;
        EXPECT_EQ(got[i].reading, expected[i].reading) << text << " #" << i;
        EXPECT_EQ(got[i].wordClass, expected[i].wordClass) << text << " #" << i;
    }
}

// A name in the text is read as the dictionary gives it; MeCab reads the text
// before, between and after the names as it reads that text alone.
TEST(FullNamesTest, TheEngineReadsANameAsItsFamilyAndGivenName) {
    const auto names = LoadFixture();
    ASSERT_NE(names, nullptr);
    const auto withNames = LoadIpadic(names);
    const auto plain = LoadIpadic(nullptr);
    ASSERT_NE(withNames, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(withNames->ReadsFullNames());
    EXPECT_FALSE(plain->ReadsFullNames());

    const struct {
        const char* text;
        std::vector<const char*> parts; // the text in turn, the names marked by a leading '*'
    } cases[] = {
        {"東海林空太郎", {"*東海林空太郎"}},
        {"01 東海林空太の新しい歌.mp3", {"01 ", "*東海林空太", "の新しい歌.mp3"}},
        {"宮野ひかり子と北風小百合", {"*宮野ひかり子", "と", "*北風小百合"}},
        {"北風小百合東海林空太郎", {"*北風小百合", "*東海林空太郎"}},
    };
    for (const auto& c : cases) {
        ReadingWords expected;
        for (const std::string part : c.parts) {
            if (part.starts_with('*')) {
                // Family and given name as two words, the written name with the first.
                const std::string name = part.substr(1);
                const std::string& reading = *names->ReadingOf(name);
                const size_t family = names->FamilyLengthOf(name);
                EXPECT_GT(family, 0U) << name;
                expected.push_back(ReadingWord{name, reading.substr(0, family), WordClass::ProperNoun});
                expected.push_back(ReadingWord{"", reading.substr(family), WordClass::ProperNoun});
                continue;
            }
            for (ReadingWord& word : plain->Read(part)) {
                expected.push_back(std::move(word));
            }
        }
        ExpectSameWords(withNames->Read(c.text), expected, c.text);
    }
    // MeCab alone splits the name and reads it otherwise.
    const ReadingWords split = plain->Read("東海林空太郎");
    EXPECT_GT(split.size(), 1U);
}

// Without names in the text, or without the file, the words are MeCab's.
TEST(FullNamesTest, WithoutANameTheWordsAreMecabs) {
    const auto names = LoadFixture();
    ASSERT_NE(names, nullptr);
    const auto withNames = LoadIpadic(names);
    const auto withoutFile = LoadIpadic(std::make_shared<const FullNames>(FullNames::FromEnamdict("")));
    const auto plain = LoadIpadic(nullptr);
    ASSERT_NE(withNames, nullptr);
    ASSERT_NE(withoutFile, nullptr);
    ASSERT_NE(plain, nullptr);

    MecabOptions missing;
    missing.dictionaryFolder = kIpadicFolder;
    missing.fullNames = [] { return std::shared_ptr<const FullNames>(); };
    const auto noneLoaded = MecabEngine::Load(missing);
    ASSERT_NE(noneLoaded.engine, nullptr);
    EXPECT_FALSE(noneLoaded.engine->ReadsFullNames());

    const char* texts[] = {"君の名は",
                           "東京タワー 333m 米津玄師 - Lemon (2018).flac",
                           "星野と空太と森野明音",
                           "東海林空",
                           "",
                           ("a\xff"
                            "b 米\xe7\xb1 津")}; // stray bytes
    for (const char* text : texts) {
        const ReadingWords expected = plain->Read(text);
        ExpectSameWords(withNames->Read(text), expected, text);
        ExpectSameWords(withoutFile->Read(text), expected, text);
        ExpectSameWords(noneLoaded.engine->Read(text), expected, text);
    }
    const std::string named = "01 東海林空太の新しい歌.mp3";
    ExpectSameWords(noneLoaded.engine->Read(named), plain->Read(named), named);
}

} // namespace
} // namespace sorakin::reading
