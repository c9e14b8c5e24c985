// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliUserInterface.h"

#include <deque>
#include <sstream>

#include <gtest/gtest.h>

#include "app/CSettings.h"
#include "cli/CliConsole.h"
#include "cli/JobOptions.h"
#include "cli/Terminal.h"

namespace sorakin::cli {
namespace {

// A terminal that gives scripted lines and records what it was asked.
class ScriptedTerminal : public ITerminal {
public:
    bool Available() override { return available; }
    // Text and prompt are joined with "|", so that a test can tell a full question from a bare
    // repeated prompt. The request is recorded before the replies are looked at, so one that meets
    // the end of input still counts as asked.
    std::optional<std::string> Ask(const std::string& text, const std::string& prompt) override {
        asked.push_back(text + "|" + prompt);
        if (replies.empty()) {
            // Running out of scripted replies stands for end of input, which differs from an empty
            // reply, that is, Enter alone.
            return std::nullopt;
        }
        std::string reply = replies.front();
        replies.pop_front();
        return reply;
    }

    bool available = true;
    std::deque<std::string> replies;
    std::vector<std::string> asked;
};

// Members are built in the order declared, whatever the initializer list says: the streams must
// come before the console, and the console and terminal before the interface that is given them.
// Tests change the terminal after construction, and the interface sees those changes. Progress
// output is off, so the error stream holds only messages.
struct Harness {
    explicit Harness(AnswerPolicy policy) : console(out, err, false), ui(console, terminal, policy) {}

    std::ostringstream out;
    std::ostringstream err;
    CliConsole console;
    ScriptedTerminal terminal;
    CliUserInterface ui;
};

const std::string kFailure = "書き込みに失敗しました。\nパス：/a/b";

// One yes/no question. The expected count separates an answer that came from the terminal from the
// same answer given without asking: "EnterIsNo" and "NoTerminalIsNo" both give No, but with counts
// of 1 and 0.
struct QuestionCase {
    const char* name;
    bool yes;
    bool terminalAvailable;
    std::deque<std::string> replies;
    messages::BoxAnswer expected;
    std::size_t timesAsked;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class YesNoQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(YesNoQuestion, IsAnsweredAsTheUserOrTheOptionsSay) {
    const QuestionCase& c = GetParam();
    Harness h(AnswerPolicy{c.yes, ErrorPolicy::Ask});
    h.terminal.available = c.terminalAvailable;
    h.terminal.replies = c.replies;
    EXPECT_EQ(h.ui.ShowMessageBox("ファイルを変換しますか？", messages::BoxButtons::YesNo), c.expected);
    EXPECT_EQ(h.terminal.asked.size(), c.timesAsked);
    if (c.timesAsked == 0) {
        // Answered without the terminal: the question is still shown.
        EXPECT_NE(h.err.str().find("ファイルを変換しますか？\n[y/N] "), std::string::npos) << h.err.str();
    }
    // Questions must stay out of standard output, which may be redirected to keep the command's
    // results.
    EXPECT_EQ(h.out.str(), "");
}

// "YesOption" scripts an "n" that would give No if the terminal were consulted. " YES " shows that
// blanks and letter case are ignored, while "yep" shows that starting with y is not enough.
// Whatever is not a clear yes leaves the files alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, YesNoQuestion,
    testing::Values(QuestionCase{"YesOption", true, true, {"n"}, messages::BoxAnswer::Yes, 0},
                    QuestionCase{"TypedY", false, true, {"y"}, messages::BoxAnswer::Yes, 1},
                    QuestionCase{"TypedYesWithBlanks", false, true, {" YES "}, messages::BoxAnswer::Yes, 1},
                    QuestionCase{"TypedN", false, true, {"n"}, messages::BoxAnswer::No, 1},
                    QuestionCase{"EnterIsNo", false, true, {""}, messages::BoxAnswer::No, 1},
                    QuestionCase{"OtherWordIsNo", false, true, {"yep"}, messages::BoxAnswer::No, 1},
                    QuestionCase{"EndOfInputIsNo", false, true, {}, messages::BoxAnswer::No, 1},
                    QuestionCase{"NoTerminalIsNo", false, false, {}, messages::BoxAnswer::No, 0}),
    [](const testing::TestParamInfo<QuestionCase>& p) { return std::string(p.param.name); });

// A notice needs no reply, so even with the default policy and a terminal at hand it must not wait
// for one; its text goes to the error stream with a line end.
TEST(Notice, IsShownAndNeverAsked) {
    for (const char* text : {"変換処理が完了しました。", "復元処理が完了しました。"}) {
        Harness h(AnswerPolicy{});
        h.ui.ShowNotice(text);
        EXPECT_TRUE(h.terminal.asked.empty());
        EXPECT_EQ(h.err.str(), std::string(text) + "\n");
    }
}

struct FailureCase {
    const char* name;
    ErrorPolicy policy;
    bool terminalAvailable;
    std::deque<std::string> replies;
    messages::BoxAnswer expected;
    std::size_t timesAsked;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteFailure : public testing::TestWithParam<FailureCase> {};

// The yes option is on in every case here, yet the "Ask" cases still reach the terminal: agreeing
// to the job beforehand does not answer for a failure during it.
TEST_P(WriteFailure, IsAnsweredAsTheUserOrTheOptionsSay) {
    const FailureCase& c = GetParam();
    Harness h(AnswerPolicy{true, c.policy});
    h.terminal.available = c.terminalAvailable;
    h.terminal.replies = c.replies;
    EXPECT_EQ(h.ui.ShowMessageBox(kFailure, messages::BoxButtons::AbortRetryIgnore), c.expected);
    // This has to stop the test on a mismatch, since the entries are indexed below.
    ASSERT_EQ(h.terminal.asked.size(), c.timesAsked);
    if (c.timesAsked > 1) {
        // The text comes once; a reply that is no answer only repeats the prompt.
        EXPECT_EQ(h.terminal.asked[0], kFailure + "|[a]bort, [r]etry, [i]gnore? ");
        EXPECT_EQ(h.terminal.asked[1], "|[a]bort, [r]etry, [i]gnore? ");
    }
    if (c.timesAsked == 0) {
        EXPECT_NE(h.err.str().find(kFailure), std::string::npos);
    }
}

// The three option cases script a reply that differs from the expected answer, so asking by
// mistake would show. Unlike the yes/no question, Enter has no default here: "", "x", "i" takes
// three prompts. With "?" the second prompt meets the end of input, and the job is aborted rather
// than asking forever.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailure,
    testing::Values(FailureCase{"AbortOption", ErrorPolicy::Abort, true, {"i"}, messages::BoxAnswer::Abort, 0},
                    FailureCase{"IgnoreOption", ErrorPolicy::Ignore, true, {"a"}, messages::BoxAnswer::Ignore, 0},
                    FailureCase{"RetryOption", ErrorPolicy::Retry, true, {"a"}, messages::BoxAnswer::Retry, 0},
                    FailureCase{"TypedA", ErrorPolicy::Ask, true, {"a"}, messages::BoxAnswer::Abort, 1},
                    FailureCase{"TypedRetry", ErrorPolicy::Ask, true, {"Retry"}, messages::BoxAnswer::Retry, 1},
                    FailureCase{"TypedI", ErrorPolicy::Ask, true, {"i"}, messages::BoxAnswer::Ignore, 1},
                    FailureCase{
                        "AskedUntilAnswered", ErrorPolicy::Ask, true, {"", "x", "i"}, messages::BoxAnswer::Ignore, 3},
                    FailureCase{"EndOfInputIsAbort", ErrorPolicy::Ask, true, {"?"}, messages::BoxAnswer::Abort, 2},
                    FailureCase{"NoTerminalIsAbort", ErrorPolicy::Ask, false, {}, messages::BoxAnswer::Abort, 0}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// With nobody to answer, a lasting failure would be retried without end, so the automatic retries
// are limited. The failure is recognised by its text.
TEST(WriteFailure, RetryOptionGivesUpOnAFailureThatStays) {
    Harness h(AnswerPolicy{false, ErrorPolicy::Retry});
    // Uses up the whole allowance with the same text; the next identical failure must then get
    // Abort.
    for (int i = 0; i < CliUserInterface::kMaxAutomaticRetries; ++i) {
        EXPECT_EQ(h.ui.ShowMessageBox(kFailure, messages::BoxButtons::AbortRetryIgnore), messages::BoxAnswer::Retry);
    }
    EXPECT_EQ(h.ui.ShowMessageBox(kFailure, messages::BoxButtons::AbortRetryIgnore), messages::BoxAnswer::Abort);
    // Another failure starts a count of its own.
    EXPECT_EQ(h.ui.ShowMessageBox(kFailure + "x", messages::BoxButtons::AbortRetryIgnore), messages::BoxAnswer::Retry);
    // The first failure is retried again, so its used-up count does not outlast the Abort and the
    // different failure in between.
    EXPECT_EQ(h.ui.ShowMessageBox(kFailure, messages::BoxButtons::AbortRetryIgnore), messages::BoxAnswer::Retry);
}

// The first two values come from the settings, the next two from the command line, where
// FromSettings and nullopt mean that nothing was given. The last three are the result; romaji and
// katakana may both be false, but not both true.
struct OptionCase {
    const char* name;
    int convOption;
    int convTag;
    ModeChoice mode;
    std::optional<bool> tags;
    bool romaji;
    bool katakana;
    bool convertTags;
};

void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionState : public testing::TestWithParam<OptionCase> {};

TEST_P(OptionState, ComesFromTheSettingsAndTheCommandLine) {
    const OptionCase& c = GetParam();
    app::CSettings settings("/nowhere");
    settings.convOption = c.convOption;
    settings.convTag = c.convTag;
    // The three settings are integers but the job takes booleans: 0 becomes false, and any other
    // value checked here, 5 as well as 1, becomes true.
    settings.confirmConversion = 0;
    settings.confirmRestore = 1;
    settings.noticeAfterJob = 5;
    CliOptions options;
    options.mode = c.mode;
    options.tags = c.tags;
    const conversion::Options job = JobOptions(settings, options);
    EXPECT_EQ(job.mode == sorakin::text::ConversionMode::Romaji, c.romaji);
    EXPECT_EQ(job.mode == sorakin::text::ConversionMode::HalfWidthKatakana, c.katakana);
    EXPECT_EQ(job.convertTags, c.convertTags);
    EXPECT_FALSE(job.confirmConversion);
    EXPECT_TRUE(job.confirmRestore);
    EXPECT_TRUE(job.noticeAfterJob);
}

using M = ModeChoice;
// In the override cases each command line value contradicts its setting: tags set to 1 with false
// given are not converted, and tags set to 0 with true given are. "Neither" also shows that a tag
// setting of 7 counts as on.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionState,
    testing::Values(OptionCase{"Romaji", 1, 1, M::FromSettings, std::nullopt, true, false, true},
                    OptionCase{"Katakana", 2, 0, M::FromSettings, std::nullopt, false, true, false},
                    // A ConvOption other than 1 or 2 checks neither, as in the desktop program.
                    OptionCase{"Neither", 3, 7, M::FromSettings, std::nullopt, false, false, true},
                    OptionCase{"KatakanaOverride", 1, 1, M::HalfWidthKatakana, false, false, true, false},
                    OptionCase{"RomajiOverride", 3, 0, M::Romaji, true, true, false, true}),
    [](const testing::TestParamInfo<OptionCase>& p) { return std::string(p.param.name); });

TEST(OptionState, FoldersFollowTheSettingsUnlessTheCommandLineSays) {
    struct Case {
        int convSubFolders;
        std::optional<bool> recursive;
        bool expected;
    };
    // The last case needs the optional: an explicit false must win over a setting of 1, which a
    // plain bool could not tell from an option that was not given.
    for (const Case& c :
         {Case{0, std::nullopt, false}, Case{1, std::nullopt, true}, Case{0, true, true}, Case{1, false, false}}) {
        app::CSettings settings("/nowhere");
        settings.convSubFolders = c.convSubFolders;
        CliOptions options;
        options.recursive = c.recursive;
        EXPECT_EQ(JobOptions(settings, options).convertSubFolders, c.expected)
            << "ConvSubFolders=" << c.convSubFolders << " recursive=" << c.recursive.value_or(-1);
    }
}

TEST(OptionState, TheReadingFollowsTheSettingsUnlessTheCommandLineSays) {
    app::CSettings settings("/nowhere");
    settings.reading.engine = text::ReadingEngine::Mecab;
    settings.reading.romaji.style = reading::RomajiStyle::Wapuro;
    settings.reading.romaji.particlesAsSpoken = true;
    CliOptions options;
    // With no option given, the reading must pass through whole, including the fields that are
    // compared one by one below.
    EXPECT_EQ(JobOptions(settings, options).reading, settings.reading);

    // Each option replaces its own field only. The spoken particles set above must survive a
    // change of engine, style and letter case, so the choice is merged rather than replaced.
    options.readingEngine = text::ReadingEngine::Kakasi;
    options.romajiStyle = reading::RomajiStyle::Hepburn;
    options.romajiCase = reading::LetterCase::Title;
    const text::ReadingChoice job = JobOptions(settings, options).reading;
    EXPECT_EQ(job.engine, text::ReadingEngine::Kakasi);
    EXPECT_EQ(job.romaji.style, reading::RomajiStyle::Hepburn);
    EXPECT_EQ(job.romaji.letterCase, reading::LetterCase::Title);
    // Neither the settings above nor the options touch the spacing, so this is its default value.
    EXPECT_EQ(job.romaji.spacing, reading::WordSpacing::AsSplit);
    EXPECT_TRUE(job.romaji.particlesAsSpoken);
}

TEST(Progress, ShownOnlyWhenAskedForAndClearedBeforeOtherOutput) {

    std::ostringstream out;
    std::ostringstream err;
    {
        // The block ends the console's life before the stream is checked, because its destructor
        // clears the last progress text.
        CliConsole console(out, err, true);
        console.Progress("処理中( 1 / 2 )...");
        console.Line("[変換]/a");
        console.Progress("完了");
    }
    // "\r\x1b[K" goes back to the start of the line and erases it. In order: cleared and the first
    // progress drawn, cleared for the "[変換]" line, cleared and "完了" drawn, cleared at destruction.
    // The line itself goes to the other stream, without escape codes.
    EXPECT_EQ(err.str(), "\r\x1b[K処理中( 1 / 2 )...\r\x1b[K\r\x1b[K完了\r\x1b[K");
    EXPECT_EQ(out.str(), "[変換]/a\n");

    std::ostringstream quietErr;
    CliConsole quiet(out, quietErr, false);
    quiet.Progress("処理中( 1 / 2 )...");
    quiet.Line("x");
    // Ordinary output must not send a clearing sequence either when progress is off, or escape
    // codes would end up in a redirected error stream.
    EXPECT_EQ(quietErr.str(), "");
}

} // namespace
} // namespace sorakin::cli
