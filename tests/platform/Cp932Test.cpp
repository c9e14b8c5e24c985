// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace sorakin::platform {
namespace {

// A text in both encodings, used to check the conversions in each direction and again from several
// threads. Other tests cover the refusal of bad input, the strict UTF-8 check and the splitting of
// a text into runs by whether CP932 can hold them.
struct Encoded {
    std::string utf8;
    std::string cp932;
};

TEST(Cp932Test, ConvertsBothWays) {
    const std::vector<Encoded> cases = {
        {"", ""},           {"abc\\~", "abc\\~"},        {"日本", "\x93\xfa\x96\x7b"}, {"ｶﾀｶﾅ", "\xb6\xc0\xb6\xc5"},
        {"～", "\x81\x60"}, {"①髙", "\x87\x40\xfb\xfc"},
    };
    for (const Encoded& c : cases) {
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

// One bad character fails the whole text: "ab" before the byte 0xff is not returned as a partial
// result. The first three texts are valid UTF-8 without a CP932 form; the last two are not valid
// UTF-8.
TEST(Cp932Test, ReportsWhatDoesNotConvert) {
    for (const std::string& utf8 : {std::string("caf\xc3\xa9"), std::string("😀"), std::string("한"),
                                    std::string("ab\xff"), std::string("\xe6\x97")}) {
        EXPECT_EQ(Utf8ToCp932(utf8), std::nullopt) << utf8;
    }
    // a lead byte cut off at the end, and a byte that is no character
    for (const std::string& cp932 : {std::string("ab\x93"), std::string("\x85\x40")}) {
        EXPECT_EQ(Cp932ToUtf8(cp932), std::nullopt);
    }
}

TEST(Cp932Test, ValidatesUtf8Strictly) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"plain", true},
        {"日本語", true},
        {"😀", true},
        {"\xc0\x80", false},         // overlong NUL
        {"\xe0\x80\xaf", false},     // overlong slash
        {"\xed\xa0\x80", false},     // surrogate
        {"\xf4\x90\x80\x80", false}, // above U+10FFFF
        {"\xe6\x97", false},         // cut off
        {"\x80", false},             // lone continuation byte
        {"a\xffz", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
    }
}

struct Piece {
    std::string utf8;
    bool representable;
    // Lets EXPECT_EQ compare whole vectors of pieces.
    bool operator==(const Piece&) const = default;
};

// Leaves out the CP932 bytes, which the test of the joined runs checks instead.
std::vector<Piece> Split(const std::string& text) {
    std::vector<Piece> runs;
    for (const Cp932Run& run : SplitCp932Runs(text)) {
        runs.push_back({run.utf8, run.representable});
    }
    return runs;
}

// A run counts as representable only if its characters come back unchanged. Neighbours of the same
// kind share a run, so the two invalid bytes 0xff 0xfe form one piece. Their literal is broken
// before "b" because b is a hex digit and would be read into the escape, and the text with a NUL
// is given its length, as it would otherwise end at the NUL.
TEST(Cp932Test, SplitsIntoRunsCp932CanAndCannotHold) {
    struct Case {
        std::string text;
        std::vector<Piece> runs;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"東京 ｶﾀｶﾅ.mp3", {{"東京 ｶﾀｶﾅ.mp3", true}}},
        {"カフェé", {{"カフェ", true}, {"é", false}}},
        {"歌😀です", {{"歌", true}, {"😀", false}, {"です", true}}},
        {"음악と한국", {{"음악", false}, {"と", true}, {"한국", false}}},
        {std::string("a\xff\xfe"
                     "b"),
         {{"a", true}, {"\xff\xfe", false}, {"b", true}}},
        {std::string("a\0b", 3), {{"a", true}, {std::string(1, '\0'), false}, {"b", true}}},
        // Characters CP932 stores but gives back as another character are not representable.
        {"〜～", {{"〜", false}, {"～", true}}}, // WAVE DASH vs FULLWIDTH TILDE
        {"−－", {{"−", false}, {"－", true}}},   // MINUS SIGN vs FULLWIDTH HYPHEN-MINUS
        {"‖∥", {{"‖", false}, {"∥", true}}},     // DOUBLE VERTICAL LINE vs PARALLEL TO
        {"¢£¬￠￡￢", {{"¢£¬", false}, {"￠￡￢", true}}},
        {"—―", {{"—", false}, {"―", true}}},     // EM DASH vs HORIZONTAL BAR
        {"¥100", {{"¥", false}, {"100", true}}}, // YEN SIGN would come back as a backslash
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text), c.runs) << c.text;
    }
}

TEST(Cp932Test, RunsGiveTheTextBackAndCarryTheirCp932Bytes) {
    // Ends with a lone lead byte before " end": even invalid bytes must appear in a run, or the
    // joined text would differ.
    const std::string text = "01 〜さくら〜 ~ éclair ① 髙橋 😀 ｶﾀｶﾅ ¥ \xc3 end";
    std::string joined;
    bool previous = false;
    bool first = true;
    for (const Cp932Run& run : SplitCp932Runs(text)) {
        ASSERT_FALSE(run.utf8.empty());
        if (!first) {
            // Two runs of the same kind in a row would mean that one run had been cut in two.
            EXPECT_NE(run.representable, previous) << "runs are maximal";
        }
        first = false;
        previous = run.representable;
        joined += run.utf8;
        if (run.representable) {
            EXPECT_EQ(Cp932ToUtf8(run.cp932), run.utf8);
        } else {
            // No bytes are offered for a run that CP932 cannot hold, so a caller has to test
            // representable before using them.
            EXPECT_TRUE(run.cp932.empty());
        }
    }
    EXPECT_EQ(joined, text);
}

TEST(Cp932Test, ConvertsOnManyThreadsAtOnce) {
    // The expected bytes are worked out here, before any thread starts, so each thread compares
    // with a result made without competition.
    const std::vector<Encoded> cases = {
        {"日本語のテキスト", *Utf8ToCp932("日本語のテキスト")},
        {"ｶﾀｶﾅとひらがな", *Utf8ToCp932("ｶﾀｶﾅとひらがな")},
    };
    std::vector<std::thread> threads;
    // One counter for each thread and no resizing while they run, so no lock is needed. They are
    // read only after the joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Adding t makes neighbouring threads start on different texts, so that different
                // conversions overlap. The added "é" below must always give a second run.
                const Encoded& c = cases[static_cast<size_t>(i + t) % cases.size()];
                if (Utf8ToCp932(c.utf8) != c.cp932 || Cp932ToUtf8(c.cp932) != c.utf8 ||
                    SplitCp932Runs(c.utf8 + "é").size() != 2) {
                    ++failures[static_cast<size_t>(t)];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace sorakin::platform
