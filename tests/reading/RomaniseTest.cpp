// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Romanise.h"

#include <gtest/gtest.h>

namespace sorakin::reading {
namespace {

// Checks how kana readings and lists of words become romaji. RomaniseReading takes one reading and
// a style, and its table covers spelling alone: long vowels, ッ, ン, loan-word kana and iteration
// marks. Romanise takes words and options and adds what depends on more than one reading: spacing,
// capitals, the sound of particles and the endings of verbs. The word lists at file scope feed the
// spacing table, while the later tests bring their own.
TEST(RomaniseTest, EachStyleWritesTheHardCasesItsOwnWay) {
    const struct {
        const char* katakana;
        // Plain Hepburn drops the length of a vowel: オオサカ gives osaka and ターー only ta. An イ
        // written out after e or i is kept, as in sensei and oniisan, but a ー after i is dropped,
        // so タクシー gives takushi.
        const char* hepburn;
        // Long vowels get a macron where plain Hepburn drops them. ン takes an apostrophe before a
        // vowel or y, so ゲンイチ gives gen'ichi and cannot be taken for ゲニチ.
        const char* macron;
        // Wapuro follows the kana one by one. ー repeats the letter before it, so ターー gives taaa,
        // and ン is doubled before a vowel or y, as in gennichi. ヂ, ヅ and ヲ keep spellings of their
        // own: di, du and wo.
        const char* wapuro;
    } cases[] = {
        // long vowels
        {"トウキョウ", "tokyo", "tōkyō", "toukyou"},
        {"とうきょう", "tokyo", "tōkyō", "toukyou"},
        {"オオサカ", "osaka", "ōsaka", "oosaka"},
        {"オウ", "o", "ō", "ou"},
        {"タワー", "tawa", "tawā", "tawaa"},
        {"オバアサン", "obasan", "obāsan", "obaasan"},
        {"ネエサン", "nesan", "nēsan", "neesan"},
        {"センセイ", "sensei", "sensei", "sensei"},
        {"オニイサン", "oniisan", "oniisan", "oniisan"},
        {"タクシー", "takushi", "takushī", "takushii"},
        {"キュウシュウ", "kyushu", "kyūshū", "kyuushuu"},
        {"ユウウツ", "yuutsu", "yūutsu", "yuuutsu"}, // a long vowel takes one vowel, not two
        {"ターー", "ta", "tā", "taaa"},
        {"ネェ", "ne", "nē", "nee"},
        {"クゥ", "ku", "kū", "kuu"},
        {"ウンー", "un", "un", "unn"},
        {"ーア", "a", "a", "a"},
        // ッ
        {"マッチャ", "matcha", "matcha", "maccha"},
        {"イッショ", "issho", "issho", "issho"},
        {"ミッツ", "mittsu", "mittsu", "mittsu"},
        {"バッジ", "bajji", "bajji", "bajji"},
        {"アッ", "a", "a", "a"},
        {"アッア", "aa", "aa", "aa"},
        {"ラッパー", "rappa", "rappā", "rappaa"},
        // ン
        {"シンヤ", "shinya", "shin'ya", "shinnya"},
        {"ゲンイチ", "genichi", "gen'ichi", "gennichi"},
        {"シンブン", "shinbun", "shinbun", "shinbun"},
        {"センパイ", "senpai", "senpai", "senpai"},
        {"サンマ", "sanma", "sanma", "sanma"},
        {"ホン", "hon", "hon", "hon"},
        // spellings
        {"シチツフジ", "shichitsufuji", "shichitsufuji", "shichitsufuji"},
        {"チヂミ", "chijimi", "chijimi", "chidimi"},
        {"ツヅク", "tsuzuku", "tsuzuku", "tsuduku"},
        {"ヂャ", "ja", "ja", "dya"},
        {"ヲ", "o", "o", "wo"},
        {"キャニャピョリュ", "kyanyapyoryu", "kyanyapyoryu", "kyanyapyoryu"},
        {"シャチュジョ", "shachujo", "shachujo", "shachujo"},
        {"ヴ", "vu", "vu", "vu"},
        {"ヴァイオリン", "vaiorin", "vaiorin", "vaiorin"},
        {"ヴィヴェヴォ", "vivevo", "vivevo", "vivevo"},
        {"ファン", "fan", "fan", "fan"},
        {"ティーン", "tin", "tīn", "tiin"},
        {"ディズニー", "dizuni", "dizunī", "dizunii"},
        {"トゥドゥ", "tudu", "tudu", "tudu"},
        {"チェロ", "chero", "chero", "chero"},
        {"シェフ", "shefu", "shefu", "shefu"},
        {"ジェット", "jetto", "jetto", "jetto"},
        {"ウィウェ", "wiwe", "wiwe", "wiwe"},
        {"ウォーター", "wota", "wōtā", "wootaa"},
        {"ツァ", "tsa", "tsa", "tsa"},
        {"クァ", "kwa", "kwa", "kwa"},
        {"グヮ", "gwa", "gwa", "gwa"},
        {"イェ", "ye", "ye", "ye"},
        {"テュ", "tyu", "tyu", "tyu"},
        {"キェ", "kye", "kye", "kye"},
        {"スィ", "si", "si", "si"},
        // small kana alone, old kana
        {"ァ", "a", "a", "a"},
        {"ャ", "ya", "ya", "ya"},
        {"ヮ", "wa", "wa", "wa"},
        {"ヵ", "ka", "ka", "ka"},
        {"ヶ", "ke", "ke", "ke"},
        {"ヰヱ", "ie", "ie", "ie"},
        // iteration marks
        {"コヽロ", "kokoro", "kokoro", "kokoro"},
        {"イスヾ", "isuzu", "isuzu", "isuzu"},
        {"いすゞ", "isuzu", "isuzu", "isuzu"},
        {"ブヽ", "bufu", "bufu", "bufu"},
        {"パヽ", "paha", "paha", "paha"},
        {"ヽア", "a", "a", "a"},
        // what is not kana
        {"ハツネ・ミク", "hatsune miku", "hatsune miku", "hatsune miku"},
        {"", "", "", ""},
    };
    // ヽ repeats the kana before it without its voicing and ヾ repeats it voiced: ブヽ gives bufu and
    // イスヾ gives isuzu. A mark with nothing to work on writes nothing, such as ー or ヽ at the start,
    // or ッ at the end or before a vowel.
    for (const auto& c : cases) {
        EXPECT_EQ(RomaniseReading(c.katakana, RomajiStyle::Hepburn), c.hepburn) << c.katakana;
        EXPECT_EQ(RomaniseReading(c.katakana, RomajiStyle::HepburnMacron), c.macron) << c.katakana;
        // ッ doubles the consonant that follows. Before ch the two Hepburn styles write t instead,
        // so マッチャ is matcha there and maccha here.
        EXPECT_EQ(RomaniseReading(c.katakana, RomajiStyle::Wapuro), c.wapuro) << c.katakana;
    }
}

// Builds one word from literals. The reading may be empty, as for symbols and Latin text, and then
// the surface itself is what gets written.
ReadingWord Word(const char* surface, const char* reading, WordClass wordClass) {
    return {surface, reading, wordClass};
}

// Two independent words with long vowels: the spacing shows between them and the style inside
// them.
const ReadingWords kTokyoTower = {Word("東京", "トウキョウ", WordClass::ProperNoun),
                                  Word("タワー", "タワー", WordClass::Noun)};
// Begins with a long vowel, so title case has to turn ō into Ō, which raising only ASCII letters
// would miss.
const ReadingWords kOsaka = {Word("大阪", "オオサカ", WordClass::ProperNoun)};
// One word whose reading holds a ・. It comes out as a space, and title case has to raise the
// letter after it too.
const ReadingWords kOneWordName = {Word("初音ミク", "ハツネ・ミク", WordClass::ProperNoun)};
// A verb and its ending. WordSpacing::Words joins them to tabeta, while AsSplit leaves tabe ta.
const ReadingWords kAte = {Word("食べ", "タベ", WordClass::Verb), Word("た", "タ", WordClass::AuxiliaryVerb)};
// Under WordSpacing::Words the prefix お joins the word after it and で joins the verb before it,
// while を stands alone although it is a particle like で. The result is ocha o nonde.
const ReadingWords kDrinkingTea = {Word("お", "オ", WordClass::Prefix), Word("茶", "チャ", WordClass::Noun),
                                   Word("を", "ヲ", WordClass::Particle), Word("飲ん", "ノン", WordClass::Verb),
                                   Word("で", "デ", WordClass::Particle)};
// A suffix joins the word before it under WordSpacing::Words and then gets no capital of its own:
// Tanakasan.
const ReadingWords kMrTanaka = {Word("田中", "タナカ", WordClass::ProperNoun), Word("さん", "サン", WordClass::Suffix)};
// The space is a word by itself. It has to be written once, with no separator added on either
// side, and it stays even under WordSpacing::None because it belongs to the text.
const ReadingWords kSpacedName = {Word("米津", "ヨネヅ", WordClass::ProperNoun), Word(" ", "", WordClass::Symbol),
                                  Word("玄師", "ケンシ", WordClass::ProperNoun)};
// Brackets take no space on their inner sides, and title case has to pass over 「 to reach the
// first letter.
const ReadingWords kBracketedName = {Word("「", "", WordClass::Symbol), Word("初音", "ハツネ", WordClass::ProperNoun),
                                     Word("ミク", "ミク", WordClass::ProperNoun), Word("」", "", WordClass::Symbol)};
// The Latin word has no reading. Title leaves it as iPod, while Lower changes it as well.
const ReadingWords kLatinWord = {Word("iPod", "", WordClass::Other), Word("の", "ノ", WordClass::Particle),
                                 Word("歌", "ウタ", WordClass::Noun)};
// The surface already ends in a space, so a separator would make two. Title leaves the small f
// alone.
const ReadingWords kLatinWithSpace = {Word("feat. ", "", WordClass::Other),
                                      Word("ミク", "ミク", WordClass::ProperNoun)};
// The mirror case: here the space opens the second word, and again no other may be added.
const ReadingWords kSpaceBeforeLatin = {Word("ミク", "ミク", WordClass::ProperNoun),
                                        Word(" feat.", "", WordClass::Other)};

// Title raises the first letter of each group of joined words, and under WordSpacing::None the
// groups are still those of WordSpacing::Words. That is why None gives OchaONonde with three
// capitals but Tabeta with one. Under AsSplit each word counts by itself, as in Tabe Ta.
TEST(RomaniseTest, SpacingAndCaseFollowTheOptions) {
    const struct {
        // A pointer lets many rows share one list. The lists are constants at file scope and
        // outlive the table.
        const ReadingWords* words;
        RomajiStyle style;
        LetterCase letterCase;
        WordSpacing spacing;
        const char* romaji;
    } cases[] = {
        {&kTokyoTower, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, "Tokyo Tawa"},
        {&kTokyoTower, RomajiStyle::HepburnMacron, LetterCase::AsWritten, WordSpacing::AsSplit, "tōkyō tawā"},
        {&kTokyoTower, RomajiStyle::Wapuro, LetterCase::AsWritten, WordSpacing::AsSplit, "toukyou tawaa"},
        {&kTokyoTower, RomajiStyle::HepburnMacron, LetterCase::Title, WordSpacing::AsSplit, "Tōkyō Tawā"},
        {&kTokyoTower, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::None, "tokyotawa"},
        {&kTokyoTower, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::None, "TokyoTawa"},
        {&kOsaka, RomajiStyle::HepburnMacron, LetterCase::Title, WordSpacing::AsSplit, "Ōsaka"},
        {&kOneWordName, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, "Hatsune Miku"},
        {&kTokyoTower, RomajiStyle::Kakasi, LetterCase::Title, WordSpacing::AsSplit, "Tokyo Tawa"},

        {&kAte, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "tabe ta"},
        {&kAte, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::Words, "tabeta"},
        {&kAte, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, "Tabe Ta"},
        {&kAte, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, "Tabeta"},
        {&kAte, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::None, "Tabeta"},

        {&kDrinkingTea, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "o cha o non de"},
        {&kDrinkingTea, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::Words, "ocha o nonde"},
        {&kDrinkingTea, RomajiStyle::Wapuro, LetterCase::AsWritten, WordSpacing::Words, "ocha wo nonde"},
        {&kDrinkingTea, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, "Ocha O Nonde"},
        {&kDrinkingTea, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::None, "ochaononde"},
        {&kDrinkingTea, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::None, "OchaONonde"},

        {&kMrTanaka, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "tanaka san"},
        {&kMrTanaka, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, "Tanakasan"},

        {&kSpacedName, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "yonezu kenshi"},
        {&kSpacedName, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, "Yonezu Kenshi"},
        {&kSpacedName, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::None, "yonezu kenshi"},

        {&kBracketedName, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "「hatsune miku」"},
        {&kBracketedName, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, "「Hatsune Miku」"},
        {&kBracketedName, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::None, "「HatsuneMiku」"},

        {&kLatinWord, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "iPod no uta"},
        {&kLatinWord, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::AsSplit, "iPod No Uta"},
        {&kLatinWord, RomajiStyle::Hepburn, LetterCase::Lower, WordSpacing::AsSplit, "ipod no uta"},
        {&kLatinWord, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::None, "iPodNoUta"},

        {&kLatinWithSpace, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "feat. miku"},
        {&kLatinWithSpace, RomajiStyle::Hepburn, LetterCase::Title, WordSpacing::Words, "feat. Miku"},
        {&kSpaceBeforeLatin, RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, "miku feat."},
    };
    for (const auto& c : cases) {
        // The values go in by position: style, case, spacing, then particlesAsSpoken, which stays
        // false here so that only the first three vary.
        const RomajiOptions options{c.style, c.letterCase, c.spacing, false};
        // Two rows expect the same yonezu kenshi, so the message adds the options to tell them
        // apart.
        EXPECT_EQ(Romanise(*c.words, options), c.romaji)
            << c.romaji << " (" << RomajiStyleName(c.style) << ", " << LetterCaseName(c.letterCase) << ", "
            << WordSpacingName(c.spacing) << ")";
    }
}

// With the option on, は, へ and を are written wa, e and o, but only in words classed as Particle.
// The surface and reading alone do not decide it.
TEST(RomaniseTest, ParticlesAreWrittenAsSpokenOnlyWhenAsked) {
    const ReadingWords yourName = {Word("君", "キミ", WordClass::Noun), Word("の", "ノ", WordClass::Particle),
                                   Word("名", "ナ", WordClass::Noun), Word("は", "ハ", WordClass::Particle)};
    // Here the option shows only in wapuro, which goes from wo to o. Hepburn writes o either way.
    const ReadingWords waitingForYou = {Word("君", "キミ", WordClass::Noun), Word("を", "ヲ", WordClass::Particle),
                                        Word("待つ", "マツ", WordClass::Verb)};
    // Only the particle changes, from he to e. The long vowels of the noun keep their macrons in
    // both rows.
    const ReadingWords toTokyo = {Word("東京", "トウキョウ", WordClass::ProperNoun),
                                  Word("へ", "ヘ", WordClass::Particle)};
    // は and へ that are not particles keep their kana's sound.
    const ReadingWords tooth = {Word("歯", "ハ", WordClass::Noun), Word("へ", "ヘ", WordClass::Noun)};
    const struct {
        const ReadingWords* words;
        RomajiStyle style;
        LetterCase letterCase;
        bool asSpoken;
        const char* romaji;
    } cases[] = {
        {&yourName, RomajiStyle::Hepburn, LetterCase::Title, true, "Kimi No Na Wa"},
        {&yourName, RomajiStyle::Hepburn, LetterCase::Title, false, "Kimi No Na Ha"},
        {&yourName, RomajiStyle::Wapuro, LetterCase::AsWritten, true, "kimi no na wa"},
        {&yourName, RomajiStyle::Wapuro, LetterCase::AsWritten, false, "kimi no na ha"},
        {&waitingForYou, RomajiStyle::Hepburn, LetterCase::AsWritten, false, "kimi o matsu"},
        {&waitingForYou, RomajiStyle::Hepburn, LetterCase::AsWritten, true, "kimi o matsu"},
        {&waitingForYou, RomajiStyle::Wapuro, LetterCase::AsWritten, false, "kimi wo matsu"},
        {&waitingForYou, RomajiStyle::Wapuro, LetterCase::AsWritten, true, "kimi o matsu"},
        {&toTokyo, RomajiStyle::HepburnMacron, LetterCase::AsWritten, false, "tōkyō he"},
        {&toTokyo, RomajiStyle::HepburnMacron, LetterCase::AsWritten, true, "tōkyō e"},
        {&tooth, RomajiStyle::Hepburn, LetterCase::AsWritten, true, "ha he"},
    };
    for (const auto& c : cases) {
        // AsSplit keeps each particle apart from its neighbours, so its spelling can be seen by
        // itself.
        const RomajiOptions options{c.style, c.letterCase, WordSpacing::AsSplit, c.asSpoken};
        EXPECT_EQ(Romanise(*c.words, options), c.romaji) << c.romaji;
    }
}

// Long vowels are found inside one word: a verb's final ウ is its ending, and
// vowels on both sides of a word's end stay two vowels.
TEST(RomaniseTest, LongVowelsStayInsideOneWord) {
    const struct {
        // Held by value, since no list is used by more than one row.
        ReadingWords words;
        RomajiStyle style;
        const char* romaji;
    } cases[] = {
        {{Word("思う", "オモウ", WordClass::Verb)}, RomajiStyle::HepburnMacron, "omou"},
        {{Word("吸う", "スウ", WordClass::Verb)}, RomajiStyle::Hepburn, "suu"},
        {{Word("通う", "カヨウ", WordClass::Verb)}, RomajiStyle::HepburnMacron, "kayou"},
        {{Word("数", "スウ", WordClass::Noun)}, RomajiStyle::HepburnMacron, "sū"},
        {{Word("王", "オウ", WordClass::Noun)}, RomajiStyle::Hepburn, "o"},
        {{Word("小", "コ", WordClass::Prefix), Word("海", "ウミ", WordClass::Noun)},
         RomajiStyle::HepburnMacron,
         "koumi"},
        {{Word("タワー", "タワー", WordClass::Noun), Word("愛", "アイ", WordClass::Noun)},
         RomajiStyle::HepburnMacron,
         "tawāai"},
    };
    // スウ appears as a verb and as a noun. The verb keeps both vowels, suu, even in plain Hepburn,
    // while the noun merges them to sū, so the word class has to reach the step that looks for
    // long vowels.
    for (const auto& c : cases) {
        // Without spaces the words touch, which is where a merge across their border would show: コ
        // and ウミ have to give koumi, not kōmi.
        const RomajiOptions options{c.style, LetterCase::AsWritten, WordSpacing::None, false};
        EXPECT_EQ(Romanise(c.words, options), c.romaji) << c.romaji;
    }
}

TEST(RomaniseTest, WordsWithNothingToWriteAddNoSpace) {
    const RomajiOptions options{RomajiStyle::Hepburn, LetterCase::AsWritten, WordSpacing::AsSplit, false};
    EXPECT_EQ(Romanise({}, options), "");
    // Empty words stand at both ends, so a separator written before or after each word would leave
    // a space at the start or the end.
    EXPECT_EQ(Romanise({Word("", "", WordClass::Other), Word("ミク", "ミク", WordClass::ProperNoun),
                        Word("", "", WordClass::Other)},
                       options),
              "miku");
    // This word has a surface and a reading, yet its ッ has nothing to double and writes nothing.
    // The separator therefore has to depend on the romaji produced, and the ッ may not reach into
    // the next word and double its m.
    EXPECT_EQ(Romanise({Word("ッ", "ッ", WordClass::Other), Word("ミク", "ミク", WordClass::ProperNoun)}, options),
              "miku");
}

// The Kakasi style gets the Hepburn spelling from this function. Wapuro spells all four readings
// differently, and the macron style the first two, so falling back to either of them would show.
TEST(RomaniseTest, KakasiIsWrittenAsHepburn) {
    for (const char* katakana : {"トウキョウ", "シンヤ", "マッチャ", "ヲ"}) {
        EXPECT_EQ(RomaniseReading(katakana, RomajiStyle::Kakasi), RomaniseReading(katakana, RomajiStyle::Hepburn))
            << katakana;
    }
    // The loop compares two calls only with each other. A fixed value is needed to notice both
    // being wrong in the same way, such as two empty results.
    EXPECT_EQ(RomaniseReading("トウキョウ", RomajiStyle::Kakasi), "tokyo");
}

} // namespace
} // namespace sorakin::reading
