// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/CKakasiConverter.h"

#include "messages/CBaseDebug.h"
#include "platform/Cp932.h"
#include "platform/Environment.h"
#include "support/FakeUserInterface.h"
#include "support/SavedEnvironment.h"
#include "support/TempDir.h"
#include "text/CReplaceTable.h"
#include "text/DictionaryEnvironment.h"
#include "text/KakasiEngine.h"
#include "text/KakasiPass.h"
#include "text/KakasiText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace sorakin {
namespace {

namespace fs = std::filesystem;

// Checks CKakasiConverter against the real kakasi command-line tool, which has to be installed
// together with the system dictionaries. A name is cut into runs that KAKASI can read and runs
// that stay as they are; the expected text comes from sending the readable ones through two piped
// kakasi processes. The converter has a fast way and a literal way, which must agree with the tool
// and with each other. Further tests cover replacement tables, jobs that hold on to their
// dictionaries and results, missing dictionaries, several threads, and the run splitter and engine
// on their own.
enum class Mode { Romaji, Katakana, Neither };

// The second pass of each mode, spelled out as the command-line tool takes it.
const char* Pass2Arguments(Mode mode) {
    return mode == Mode::Romaji ? "-Ha -Ka -Ja -Ea -ka" : "-Hk -Kk -Jk -Ea";
}

// What the kakasi command-line tool makes of one CP932 text with the two option lists.
std::string CommandLineKakasi(const std::string& utf8, Mode mode) {
    const std::optional<std::string> cp932 = platform::Utf8ToCp932(utf8);
    if (!cp932) {
        // Records the failure and goes on with an empty text: gtest's ASSERT macros return without
        // a value, so they cannot be used in a function that returns a string.
        ADD_FAILURE() << "not CP932: " << utf8;
        return {};
    }
    test::TempDir folder;
    // The text goes through a file, so quotes, $ or & in a name never meet the shell.
    folder.WriteFile("in", *cp932);
    // One process per pass, joined by a pipe. Both inherit this process's environment, so they see
    // the dictionary variables as they are at this moment.
    const std::string command = "kakasi -isjis -w -kK < '" + (folder / "in") + "' | kakasi " + Pass2Arguments(mode);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    std::array<char, 512> buffer{};
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), count);
    }
    pclose(pipe);
    const std::optional<std::string> back = platform::Cp932ToUtf8(output);
    EXPECT_TRUE(back.has_value()) << "tool output is not CP932 for " << utf8;
    return back.value_or(std::string());
}

// Saves the dictionary variables and puts them back afterwards.
class DictionaryVariables : public test::SavedEnvironment {
public:
    DictionaryVariables() : SavedEnvironment({"KANWADICTPATH", "ITAIJIDICTPATH", "KANWADICT", "ITAIJIDICT"}) {}
};

class KakasiConverterTest : public ::testing::Test {
protected:
    // The mode is not stored in the converter: the tests hand conversionMode to Convert, so this
    // affects only the calls that follow. Neither becomes Unset.
    void SetMode(Mode mode) {
        conversionMode = mode == Mode::Romaji     ? text::ConversionMode::Romaji
                         : mode == Mode::Katakana ? text::ConversionMode::HalfWidthKatakana
                                                  : text::ConversionMode::Unset;
    }

    // Declared first and so destroyed last: the variables are put back after the converter is
    // gone. The converter is built from before, after and messages, so these have to stay above
    // it.
    DictionaryVariables variables;
    test::TempDir folder;
    text::CReplaceTable before;
    text::CReplaceTable after;
    test::FakeUserInterface ui;
    test::RecordingPage page;
    messages::CBaseDebug messages{&page};
    text::CKakasiConverter converter{before, after, messages};
    text::ConversionMode conversionMode = text::ConversionMode::Romaji;
};

// A name as pieces: the ones KAKASI reads are converted each on its own; the
// others (outside CP932, or CP932 characters KAKASI cannot read) stay as they are.
struct Piece {
    std::string text;
    bool converted;
};
using Name = std::vector<Piece>;

// A piece has to end where SplitKakasiRuns would cut, because it goes to the tool alone and KAKASI
// can read a word differently when its neighbours change. 〜 belongs to a readable piece, while é,
// ①, 髙 and ─ break one. A new entry should therefore not have two readable pieces in a row.
const std::vector<Name>& RealNames() {
    static const std::vector<Name> names = {
        {{"東京事変 - 群青日和.mp3", true}},
        {{"さくら（独唱）", true}},
        {{"カタカナのタイトル", true}},
        {{"ﾊﾝｶｸ ｶﾀｶﾅ ﾃｽﾄ", true}},
        {{"ＡＢＣ１２３ ｆｕｌｌ", true}},
        {{"plain ascii name.txt", true}},
        {{"01 夜に駆ける.flac", true}},
        {{"[2020] アルバム (Disc 1)", true}},
        {{"「君の名は。」 サウンドトラック", true}},
        {{"宇多田ヒカル／First Love.m4a", true}},
        {{"第１話　はじまり", true}},
        {{"ヴァイオリン協奏曲 第２番 ～ 終楽章", true}},
        {{"株式会社ソニー・ミュージック", true}},
        {{"ｷﾞﾀｰ ｿﾛ (Live)", true}},
        {{"日本の歌 {ver.2} & 夏祭り #3.wav", true}},
        {{"新しいフォルダー", true}},
        {{"カフェ", true}, {"é", false}, {"の歌", true}},
        {{"歌", true}, {"😀", false}, {"です.mp3", true}},
        {{"음악", false}, {"と", true}, {"한국", false}},
        {{"〜テスト〜", true}},
        {{"雨のち晴れ 〜Remix〜.mp3", true}},
        {{"価格−１００円 ¢£¬ ‖ 終わり—始まり", true}},
        {{"¥", false}, {"100ショップ", true}},
        {{"①", false}, {"番目の曲", true}},
        {{"髙", false}, {"橋さん", true}},
        {{"罫線", true}, {"─│", false}},
        {{"第", true}, {"Ⅱ", false}, {"章", true}},
    };
    return names;
}

std::string Joined(const Name& name) {
    std::string text;
    for (const Piece& piece : name) {
        text += piece.text;
    }
    return text;
}

// For カフェéの歌 the tool converts カフェ and の歌 separately, and é is copied between the two results.
std::string Expected(const Name& name, Mode mode) {
    std::string text;
    for (const Piece& piece : name) {
        text += piece.converted ? CommandLineKakasi(piece.text, mode) : piece.text;
    }
    return text;
}

TEST_F(KakasiConverterTest, GivesWhatTheCommandLineToolGivesInEveryMode) {
    ASSERT_TRUE(converter.IsAvailable());
    for (const Mode mode : {Mode::Romaji, Mode::Katakana, Mode::Neither}) {
        SetMode(mode);
        for (const Name& name : RealNames()) {
            const std::string expected = Expected(name, mode == Mode::Neither ? Mode::Katakana : mode);
            EXPECT_EQ(converter.Convert(conversionMode, Joined(name)), expected) << Joined(name);
        }
    }
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(KakasiConverterTest, TheLiteralWayGivesTheSameAsTheCommandLineTool) {
    converter.SetFastPath(false);
    SetMode(Mode::Romaji);
    for (const Name& name : RealNames()) {
        EXPECT_EQ(converter.Convert(conversionMode, Joined(name)), Expected(name, Mode::Romaji)) << Joined(name);
        EXPECT_FALSE(converter.UsedFastPath());
    }
}

TEST_F(KakasiConverterTest, KeepsEveryCharacterKakasiMustNotSee) {
    SetMode(Mode::Romaji);
    const std::string name = "é😀한¥①Ⅱ㈱髙─";
    EXPECT_EQ(converter.Convert(conversionMode, name), name);
    EXPECT_EQ(converter.Convert(conversionMode, ""), "");
    // Seven bytes: three for あ, one NUL, three for い. The length is given because a plain literal
    // would end at the NUL, which has to come out between a and i.
    const std::string withNul("あ\0い", 7);
    EXPECT_EQ(converter.Convert(conversionMode, withNul), std::string("a\0i", 3));
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(KakasiConverterTest, ReadsTheJisFormsAsTheirCp932Twins) {
    struct Twins {
        const char* jis;
        const char* cp932;
    };
    // The pairs look alike but are different characters: 〜 is U+301C and ～ is U+FF5E. An editor
    // that normalises them would make the test compare a text with itself.
    const Twins twins[] = {{"〜", "～"}, {"‖", "∥"}, {"−", "－"}, {"¢", "￠"}, {"£", "￡"}, {"¬", "￢"}, {"—", "―"}};
    for (const Mode mode : {Mode::Romaji, Mode::Katakana}) {
        SetMode(mode);
        for (const Twins& pair : twins) {
            const std::string jis = std::string("歌") + pair.jis + "うた";
            const std::string cp932 = std::string("歌") + pair.cp932 + "うた";
            EXPECT_EQ(converter.Convert(conversionMode, jis), converter.Convert(conversionMode, cp932)) << jis;
            EXPECT_EQ(converter.Convert(conversionMode, jis).find(pair.jis), std::string::npos) << jis;
        }
    }
    SetMode(Mode::Romaji);
    EXPECT_EQ(converter.Convert(conversionMode, "雨のち晴れ 〜Remix〜.mp3"),
              converter.Convert(conversionMode, "雨のち晴れ ～Remix～.mp3"));
    EXPECT_EQ(converter.Convert(conversionMode, "雨のち晴れ 〜Remix〜.mp3").find("〜"), std::string::npos);
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(KakasiConverterTest, ReadsTheModeAtEveryCall) {
    SetMode(Mode::Romaji);
    EXPECT_EQ(converter.Convert(conversionMode, "カタカナ"), "katakana");
    SetMode(Mode::Katakana);
    EXPECT_EQ(converter.Convert(conversionMode, "カタカナ"), "ｶﾀｶﾅ");
    conversionMode = text::ConversionMode::Unset;
    EXPECT_EQ(converter.Convert(conversionMode, "カタカナ"), "ｶﾀｶﾅ") << "neither checked: half-width katakana";
    SetMode(Mode::Romaji);
    EXPECT_EQ(converter.Convert(conversionMode, "ひらがな"), "hiragana");
}

TEST_F(KakasiConverterTest, AppliesTheBeforeTableToItsInputAndTheAfterTableToItsOutput) {
    folder.WriteFile("ConvBefore.txt", "株式会社=KK\n");
    folder.WriteFile("ConvAfter.txt", "soni^=Sony\n");
    // The tables are filled after the converter was built from them, and their rules still have to
    // apply, so it must not work on a copy taken at its construction.
    before.Load(folder.Path(), "ConvBefore.txt", "");
    after.Load(folder.Path(), "ConvAfter.txt", "");
    SetMode(Mode::Romaji);

    // The before table acts first, so the tool is given KKソニー. Its answer holds soni^, which the
    // after table turns into Sony.
    std::string expected = CommandLineKakasi("KKソニー", Mode::Romaji);
    // Without soni^ in the tool's answer the replacement below would change nothing and the after
    // table would go untested.
    ASSERT_NE(expected.find("soni^"), std::string::npos);
    text::ReplaceAll(expected, "soni^", "Sony");
    const std::string converted = converter.Convert(conversionMode, "株式会社ソニー");
    EXPECT_EQ(converted, expected);
    EXPECT_EQ(converted.find("kabushiki"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer runtime changes what the linked libkakasi gives for a few texts
// ("五っぷ" becomes "itsuppu" where the command-line tool gives "pu"); isolated
// copies bring their own C library and are not affected. Under it, a difference
// counts only when the fast way also disagrees with the command-line tool.
constexpr bool kLinkedKakasiDisturbed = true;
#else
// With false, the && in the corpus test stops before FastAgreesWithTheTool, so the fast and
// literal ways must give equal bytes and no command-line process is started.
constexpr bool kLinkedKakasiDisturbed = false;
#endif

bool FastAgreesWithTheTool(const std::string& name, const std::string& fast, Mode mode) {
    std::string expected;
    // Asks the tool about each readable run and copies the others. That starts two processes per
    // readable run, so the corpus test calls this only for names where the two ways differ.
    for (const platform::Cp932Run& run : text::SplitKakasiRuns(name)) {
        expected += run.representable ? CommandLineKakasi(run.utf8, mode) : run.utf8;
    }
    return fast == expected;
}

TEST_F(KakasiConverterTest, FastAndLiteralWaysGiveTheSameBytesOnAGeneratedCorpus) {
    const std::vector<std::string> pools = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one pool, on two lines
        "東京都大阪京都日本語音楽歌手愛恋夢花桜雪月星空海山川風雨春夏秋冬朝昼夜光影心声涙笑顔時間世界未来"
        "僕君私彼女男子学校先生友達家族犬猫鳥魚森林道駅電車会社株式第一二三四五六七八九十百千万円話章巻集曲",
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげご"
        "ざじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっー",
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴ"
        "ザジズゼゾダヂヅデドバビブベボパピプペポャュョッーヴァィゥェォヶヵ",
        "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟｰ｡｢｣､･",
        "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔ０１２３４５６７８"
        "９",
        "・～－（）「」『』【】！？＆＃％＋＝☆★♪…、。々〆ゝゞ　 ()[]{}-_.,'!&#%+=~^@",
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
        "éü한😀①Ⅱ㈱髙¥─〜",
    };
    // Characters of each pool, as UTF-8 pieces.
    std::vector<std::vector<std::string>> characters;
    for (const std::string& pool : pools) {
        std::vector<std::string> list;
        for (size_t i = 0; i < pool.size();) {
            const auto lead = static_cast<unsigned char>(pool[i]);
            // The first byte tells the length: é starts with 0xC3 and takes 2, 한 starts with 0xED
            // and takes 3, 😀 starts with 0xF0 and takes 4. The bounds are tried from the highest
            // down. Nothing is validated, so the pools have to be proper UTF-8.
            const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            list.push_back(pool.substr(i, length));
            i += length;
        }
        characters.push_back(list);
    }
    const std::vector<std::string> endings = {".mp3", ".flac", ".m4a", ".txt", "", " (1).mp3"};
    // The seed is fixed, and the C++ standard fixes the mt19937 sequence, so each run builds the
    // same 1500 names. The plain % is part of that: the standard distributions may give different
    // results in different libraries.
    std::mt19937 random(20240601);
    std::vector<std::string> names;
    for (int n = 0; n < 1500; ++n) {
        std::string name = random() % 2 == 0 ? std::to_string(random() % 30 + 1) + " " : "";
        const int words = static_cast<int>(random() % 5) + 1;
        for (int w = 0; w < words; ++w) {
            // The last pool, with characters that mostly pass KAKASI by, is picked for about one
            // word in 32; the other seven share the rest. The choice goes by position, so a new
            // pool of ordinary characters has to be added before the last one.
            const size_t pool = random() % 32 == 0 ? characters.size() - 1 : random() % (characters.size() - 1);
            const int length = static_cast<int>(random() % 6) + 1;
            for (int c = 0; c < length; ++c) {
                name += characters[pool][random() % characters[pool].size()];
            }
            if (random() % 3 == 0) {
                name += random() % 2 == 0 ? " " : "　";
            }
        }
        names.push_back(name + endings[random() % endings.size()]);
    }

    for (const Mode mode : {Mode::Romaji, Mode::Katakana}) {
        SetMode(mode);
        std::vector<std::string> literal;
        converter.SetFastPath(false);
        for (const std::string& name : names) {
            literal.push_back(converter.Convert(conversionMode, name));
        }
        converter.SetFastPath(true);
        size_t differences = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string fast = converter.Convert(conversionMode, names[i]);
            if (fast == literal[i] || (kLinkedKakasiDisturbed && FastAgreesWithTheTool(names[i], fast, mode))) {
                continue;
            }
            // Each difference is counted, but only the first five are printed, so a broken fast
            // way does not flood the log.
            if (++differences <= 5) {
                ADD_FAILURE() << names[i] << ": fast " << fast << " literal " << literal[i];
            }
        }
        EXPECT_EQ(differences, 0u);
        // If the fast way quietly fell back to the literal one, the comparison above would pass
        // without testing anything. A kanji text, converted last, shows that the fast way is in
        // use.
        converter.Convert(conversionMode, "漢字");
        EXPECT_TRUE(converter.UsedFastPath()) << text::KakasiEngine::Instance().FastWayProblem();
    }
    EXPECT_TRUE(page.lines.empty());
}

// Open descriptors of this process that lead to the given file.
int OpenDescriptorsOn(const std::string& path) {
    int count = 0;
    std::error_code error;
    // On Linux the entries here are links to what the open descriptors lead to. With the
    // error_code overload a folder that cannot be opened gives an empty loop and so 0.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        // A failed read gives an empty path, which does not match. The path passed in must be
        // absolute and free of symbolic links, as the kernel reports it.
        if (fs::read_symlink(entry.path(), linkError) == fs::path(path)) {
            ++count;
        }
    }
    return count;
}

TEST_F(KakasiConverterTest, IsolatedCopiesUseTheDictionaryNamedWhenTheyAreLoaded) {
    SetMode(Mode::Romaji);
    const std::string expected = converter.Convert(conversionMode, "東京都庁");
    const std::string copy = folder / "kanwadict";
    // The copy has the same bytes as the system's file, so the converted text cannot tell which
    // one was read; the open descriptors can.
    fs::copy_file(text::kSystemKanwaDict, copy);

    platform::SetEnv("KANWADICTPATH", copy);
    EXPECT_EQ(converter.Convert(conversionMode, "東京都庁"), expected);
    ASSERT_TRUE(converter.UsedFastPath()) << text::KakasiEngine::Instance().FastWayProblem();
    EXPECT_GE(OpenDescriptorsOn(copy), 2) << "both passes' copies read the dictionary named now";

    platform::SetEnv("KANWADICTPATH", text::kSystemKanwaDict);
    EXPECT_EQ(converter.Convert(conversionMode, "東京都庁"), expected);
    EXPECT_EQ(OpenDescriptorsOn(copy), 0) << "copies reloaded for the new setting, the old file closed";
}

TEST_F(KakasiConverterTest, AJobTakesTheDictionariesInUseAtItsStartAndTheNextCallAfterItLooksAgain) {
    SetMode(Mode::Romaji);
    const std::string expected = converter.Convert(conversionMode, "東京都庁");
    const std::string copy = folder / "kanwadict";
    fs::copy_file(text::kSystemKanwaDict, copy);
    const std::string missing = folder / "missing-kanwadict";
    {
        const text::CKakasiConverter::JobScope job(converter);
        EXPECT_TRUE(converter.IsAvailable());
        // Changed while the job runs: the job keeps what it took at its start.
        platform::SetEnv("KANWADICTPATH", missing);
        EXPECT_TRUE(converter.IsAvailable());
        // This is the first conversion of the text inside the job, so it is real work with the
        // dictionaries taken at the start and not a kept result.
        EXPECT_EQ(converter.Convert(conversionMode, "東京都庁"), expected);
        EXPECT_TRUE(converter.UsedFastPath()) << text::KakasiEngine::Instance().FastWayProblem();
        EXPECT_TRUE(page.lines.empty());
    }
    // After the job: the missing dictionary is seen at once.
    EXPECT_FALSE(converter.IsAvailable());
    // A refused conversion gives back its input unchanged. One line is expected although two calls
    // were made: IsAvailable reports nothing, only Convert does.
    EXPECT_EQ(converter.Convert(conversionMode, "東京都庁"), "東京都庁");
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0], "[◆エラー]KAKASIの辞書を開けません: " + missing);

    // A job that starts on another dictionary loads copies that read it.
    platform::SetEnv("KANWADICTPATH", copy);
    {
        const text::CKakasiConverter::JobScope job(converter);
        EXPECT_EQ(converter.Convert(conversionMode, "東京都庁"), expected);
        ASSERT_TRUE(converter.UsedFastPath()) << text::KakasiEngine::Instance().FastWayProblem();
        EXPECT_GE(OpenDescriptorsOn(copy), 2);
    }
    // Outside a job without a dictionary, the job's answer no longer holds.
    platform::SetEnv("KANWADICTPATH", missing);
    EXPECT_FALSE(converter.IsAvailable());
}

TEST_F(KakasiConverterTest, AJobConvertsATextMetAgainOnceButReportsEveryFailure) {
    using text::ConversionMode;
    const std::string romaji = converter.Convert(ConversionMode::Romaji, "東京都庁");
    const std::string kana = converter.Convert(ConversionMode::HalfWidthKatakana, "東京都庁");
    const std::string missing = folder / "missing-kanwadict";
    {
        // Saves the variables before the job starts and, being declared before it, puts them back
        // only after the job has ended.
        DictionaryVariables restore;
        const text::CKakasiConverter::JobScope job(converter);
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "東京都庁"), romaji);
        // Results are kept per mode: the same text in the other mode must not give the romaji
        // back.
        EXPECT_EQ(converter.Convert(ConversionMode::HalfWidthKatakana, "東京都庁"), kana);
        // The way that reads the dictionary at every call would fail now: the
        // job's own earlier results are given.
        converter.SetFastPath(false);
        platform::SetEnv("KANWADICTPATH", missing);
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "東京都庁"), romaji);
        EXPECT_EQ(converter.Convert(ConversionMode::HalfWidthKatakana, "東京都庁"), kana);
        EXPECT_TRUE(page.lines.empty());
        // A text not met before fails, and fails again with its line each time.
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "漢字"), "漢字");
        // Only successes are kept. If the failed 漢字 were kept as well, this second call would
        // return it silently and one of the two lines would be missing.
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "漢字"), "漢字");
        EXPECT_EQ(page.lines, (std::vector<std::string>{"[◆エラー]KAKASIの辞書を開けません: " + missing,
                                                        "[◆エラー]KAKASIの辞書を開けません: " + missing}));
        // Off: every text is converted.
        converter.SetJobMemo(false);
        page.lines.clear();
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "東京都庁"), "東京都庁");
        EXPECT_EQ(page.lines.size(), 1u);
        converter.SetJobMemo(true);
    }
    // The next job starts with nothing kept.
    DictionaryVariables restore;
    platform::SetEnv("KANWADICTPATH", missing);
    page.lines.clear();
    {
        const text::CKakasiConverter::JobScope job(converter);
        // The job before had kept a result for this very text, so its failure here shows that
        // nothing was carried over.
        EXPECT_EQ(converter.Convert(ConversionMode::Romaji, "東京都庁"), "東京都庁");
        EXPECT_EQ(page.lines.size(), 1u);
    }
    converter.SetFastPath(true);
}

TEST_F(KakasiConverterTest, RefusesWithoutADictionaryInsteadOfEndingTheProcess) {
    fs::create_directory(folder / "folder-not-file");
    struct Case {
        const char* variable;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"KANWADICTPATH", folder / "missing-kanwadict"},
        {"KANWADICTPATH", folder / "folder-not-file"},
        {"ITAIJIDICTPATH", folder / "missing-itaijidict"},
    };
    SetMode(Mode::Romaji);
    for (const bool fast : {true, false}) {
        converter.SetFastPath(fast);
        for (const Case& c : cases) {
            // Lives for one case only. Otherwise the KANWADICTPATH of the second case would still
            // be set when ITAIJIDICTPATH is tried, and the message could name the wrong file.
            DictionaryVariables restore;
            platform::SetEnv(c.variable, c.value);
            page.lines.clear();
            EXPECT_FALSE(converter.IsAvailable()) << c.value;
            EXPECT_EQ(converter.Convert(conversionMode, "漢字のテスト"), "漢字のテスト") << c.value;
            ASSERT_EQ(page.lines.size(), 1u) << c.value;
            EXPECT_EQ(page.lines[0], "[◆エラー]KAKASIの辞書を開けません: " + c.value);
        }
        // With the dictionaries back, conversion works again.
        EXPECT_TRUE(converter.IsAvailable());
        EXPECT_EQ(converter.Convert(conversionMode, "漢字"), "kanji");
    }
}

TEST_F(KakasiConverterTest, ConvertersOnSeveralThreadsGiveTheirSingleThreadResults) {
    SetMode(Mode::Romaji);
    std::vector<std::string> names;
    std::vector<std::string> expected;
    for (const Name& name : RealNames()) {
        names.push_back(Joined(name));
        expected.push_back(converter.Convert(conversionMode, names.back()));
    }
    std::vector<std::thread> threads;
    // One counter per thread. Different elements may be written at the same time without a lock.
    std::vector<int> failures(3, 0);
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own converter, but the tables, messages and conversionMode are
            // the fixture's, reached by reference, so the test must not change them while the
            // threads run.
            text::CKakasiConverter own(before, after, messages);
            // Thread 1 takes the literal way while 0 and 2 ask for the fast one, so the two ways
            // also run side by side.
            own.SetFastPath(t != 1);
            for (int round = 0; round < 5; ++round) {
                for (size_t i = 0; i < names.size(); ++i) {
                    if (own.Convert(conversionMode, names[i]) != expected[i]) {
                        ++failures[static_cast<size_t>(t)];
                    }
                }
            }
        });
    }
    // The counters may be read, and the names and fixture members destroyed, only after the
    // threads have ended.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(3, 0));
}

TEST(KakasiTextTest, CutsTextIntoWhatKakasiReadsAndWhatPassesItBy) {
    struct Case {
        std::string text;
        Name runs;
    };
    // In these cases converted means that KAKASI reads the run. Neighbours that pass it by form
    // one run whatever the reason: é is outside CP932 and ① inside it, yet é① stays together.
    const std::vector<Case> cases = {
        {"", {}},
        {"東京 ｶﾀｶﾅ ＡＢＣ abc", {{"東京 ｶﾀｶﾅ ＡＢＣ abc", true}}},
        {"罫線─│の①", {{"罫線", true}, {"─│", false}, {"の", true}, {"①", false}}},
        {"é①あ😀髙", {{"é①", false}, {"あ", true}, {"😀髙", false}}},
        {"tab	here", {{"tab", true}, {"\t", false}, {"here", true}}},
        {"〜é−😀—", {{"〜", true}, {"é", false}, {"−", true}, {"😀", false}, {"—", true}}},
        {"あ〜い", {{"あ〜い", true}}},
        {"a\x1b(Ib\x7f",
         {{"a", true}, {"\x1b", false}, {"(Ib", true}, {"\x7f", false}}}, // ESC would switch its decoder
    };
    for (const Case& c : cases) {
        Name runs;
        std::string cp932;
        for (const platform::Cp932Run& run : text::SplitKakasiRuns(c.text)) {
            runs.push_back({run.utf8, run.representable});
            if (run.representable) {
                // A readable run carries its CP932 bytes along; they have to be those of its own
                // UTF-8 text, JIS forms such as 〜 included.
                EXPECT_EQ(platform::Utf8ToCp932(run.utf8), run.cp932);
            }
        }
        // Has to stop the test on a mismatch: the loop below uses the number of found runs to
        // index the expected ones.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].converted, c.runs[i].converted) << c.text;
        }
    }
}

TEST(KakasiEngineTest, CountsEveryPassWhoseOptionsFailToParseAndConvertsAllTheSame) {
    // -Z is what the parser refuses, once in each pass, hence the 2 below. The options after it
    // still take effect, or the text would not come out as hiragana.
    const text::KakasiOptions pass1 = {"kakasi", "-Z", "-isjis", "-w", "-kK"};
    const text::KakasiOptions pass2 = {"kakasi", "-Z", "-Ha", "-Ka", "-Ja", "-Ea", "-ka"};
    const std::string input = *platform::Utf8ToCp932("ひらがな");
    for (const bool fast : {true, false}) {
        const text::KakasiOutcome outcome = text::KakasiEngine::Instance().Run(input, pass1, pass2, fast);
        EXPECT_EQ(outcome.status, text::KakasiStatus::Converted);
        EXPECT_EQ(outcome.failedParses, 2);
        EXPECT_EQ(outcome.text, "hiragana");
        const text::KakasiOutcome good =
            text::KakasiEngine::Instance().Run(input, text::Pass1Options(), text::Pass2RomajiOptions(), fast);
        // The count belongs to a single Run: the 2 from the call before is not carried along.
        EXPECT_EQ(good.failedParses, 0);
    }
}

} // namespace
} // namespace sorakin
