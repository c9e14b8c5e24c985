// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin-cli as scripts use it: exit status, answers without a terminal,
// settings, write failures and the log shared between processes.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "cli/HelpText.h"
#include "platform/FileLock.h"
#include "support/CliFixture.h"
#include "support/TestNames.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

// Runs sorakin-cli as a separate process and judges it by its exit status, its two output streams
// and the files it leaves. Status 0 means done, even when there was nothing to change, 1 means
// refused, failed or nothing to restore, and 2 means a bad command line or no start folder. Tests
// that work on files do so through a CliFixture, whose start folder carries the settings, log and
// lock from one run to the next. That is how a restore can undo what an earlier process converted.
// The tables of cases feed parameterised tests.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Converts into far more than 255 bytes ("？" becomes "(question)"), so the
// rename fails even for root.
// Each "？" becomes "(question)": the converted name is longer than a file system takes.
std::string UnrenameableName() {
    std::string name;
    // Each "？" takes 3 bytes in UTF-8, so the name starts at 80 * 3 + 4 = 244 bytes and can still
    // be created under a limit of 255. Converted, it needs 80 * 10 + 4 = 804 and cannot.
    for (int i = 0; i < 80; ++i) {
        name += "？";
    }
    return name + ".txt";
}

TEST(Help, IsPrintedInFull) {
    for (const char* option : {"--help", "-h"}) {
        const CliRun run = RunCliProcess({option});
        EXPECT_EQ(run.exitCode, 0);
        // Equality, not a search, so a cut or decorated help text fails.
        EXPECT_EQ(run.out, cli::kHelpText);
        EXPECT_EQ(run.err, "");
    }
    const CliRun version = RunCliProcess({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "sorakin-cli (Sorakin) 1.00\n");
}

class UsageError : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UsageError, ExitsWithTwoAndChangesNothing) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    std::vector<std::string> args = GetParam();
    for (std::string& arg : args) {
        // The cases are built before any fixture exists and cannot know its paths, so the word
        // FILE stands in for the real file. Only an argument that is exactly this word is
        // replaced.
        if (arg == "FILE") {
            arg = file;
        }
    }
    const CliRun run = fx.Run(args);
    EXPECT_EQ(run.exitCode, 2);
    // Complaints go to standard error alone, so a script reading standard output gets nothing to
    // misread.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "sorakin-cli: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, "Try 'sorakin-cli --help'")) << run.err;
    EXPECT_TRUE(fs::exists(file));
    // The command line is judged before the start folder is created, so a mistyped call leaves no
    // trace.
    EXPECT_FALSE(fs::exists(fx.StartFolder()));
}

// The cases are, in order: no command, no path, an unknown command, an unknown option, two modes
// at once, an unknown answer to errors, and arguments that restore and log do not take. The --yes
// beside the unknown option must not carry it through.
INSTANTIATE_TEST_SUITE_P(Cases, UsageError,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"convert"},
                                         std::vector<std::string>{"rename", "FILE"},
                                         std::vector<std::string>{"convert", "--yes", "--bogus", "FILE"},
                                         std::vector<std::string>{"convert", "--romaji", "--katakana", "FILE"},
                                         std::vector<std::string>{"convert", "--on-error=maybe", "FILE"},
                                         std::vector<std::string>{"restore", "FILE"},
                                         std::vector<std::string>{"log", "--yes"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& p) {
                             return CommandLineName(p.param);
                         });

TEST(NoHome, IsAnErrorWithoutAStartFolder) {
    CliFixture fx;
    CliLaunch launch = fx.Launch();
    // Without HOME there is nothing to build the default start folder from, so even a command that
    // only reads the log ends with 2.
    launch.env["HOME"] = std::nullopt;
    const CliRun run = RunCliProcess({"log"}, launch);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Contains(run.err, "no start folder")) << run.err;
}

TEST(Log, WithoutAnEntrySaysSoAndCreatesNothing) {
    CliFixture fx;
    const CliRun run = fx.Run({"log"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "The log holds no conversion.\n");
    // Asking for the log must not create the folder it would be in.
    EXPECT_FALSE(fs::exists(fx.StartFolder()));
}

TEST(Restore, WithNothingToUndoExitsWithOne) {
    CliFixture fx;
    const CliRun run = fx.Run({"restore", "--yes"});
    // The command line is valid, so this is 1 and not the 2 of a usage error.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "nothing to restore")) << run.err;
}

TEST(Convert, AMissingPathStopsTheWholeBatch) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    // The good path comes first on purpose. If paths were checked only as the job reached them, it
    // would already have been renamed when the missing one was found.
    const CliRun run = fx.Run({"convert", "--yes", file, "no-such-file.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "no-such-file.txt: no such file or folder")) << run.err;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fx.LogPath()));
}

TEST(Convert, WithoutTerminalOrYesConvertsNothing) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    const CliRun run = fx.Run({"convert", file});
    EXPECT_EQ(run.exitCode, 1);
    // The question and the answer assumed for it are both shown on standard error, so a log of the
    // run tells why nothing was converted.
    EXPECT_TRUE(Contains(run.err, "ファイルを変換しますか？\n[y/N] n (no terminal to ask)")) << run.err;
    EXPECT_TRUE(fs::exists(file));
    // Declined before the job began: the log is not even created.
    EXPECT_FALSE(fs::exists(fx.LogPath()));
}

TEST(Convert, NothingToChangeIsSuccessAndLeavesNoEntry) {
    CliFixture fx;
    const std::string file = fx.MakeFile("already-romaji.txt", "x");
    const CliRun run = fx.Run({"convert", "--yes", file});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(file));
    // A job that changed nothing must not leave an empty entry, or the next restore would take
    // that one instead of a real conversion.
    EXPECT_EQ(fx.Run({"log"}).out, "The log holds no conversion.\n");
}

TEST(Convert, RefusesWhileAnotherProgramRunsAJobOnTheStartFolder) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    // No command has run yet, so the start folder must be made by hand before a lock file can be
    // created in it.
    fs::create_directories(fx.StartFolder());
    platform::FileLock otherProgram;
    ASSERT_EQ(otherProgram.TryLock(fx.StartFolder() + "/sorakin.lock"), platform::LockResult::Locked);

    // The lock is held by the test's own process. --yes answers questions only and does not get
    // past it.
    const CliRun busy = fx.Run({"convert", "--yes", file});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_TRUE(Contains(busy.err, "another Sorakin job is running")) << busy.err;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(fx.LogPath()));

    otherProgram.Unlock();
    // The same command now succeeds, so the lock was the only thing in its way.
    const CliRun done = fx.Run({"convert", "--yes", file});
    EXPECT_EQ(done.exitCode, 0) << done.out << done.err;
    EXPECT_FALSE(fs::exists(file));
}

// One run of convert: the settings file, the options that may override it, the name the file must
// end up with, and whether the closing notice appears on standard error.
struct SettingsCase {
    const char* name;
    std::string ini;
    std::vector<std::string> options;
    std::string expectedName;
    bool noticeShown;
};

// GoogleTest finds this by its name and parameter type, and prints the case's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsFile : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFile, GivesTheOptionsNotOnTheCommandLineAndIsNeverWritten) {
    const SettingsCase& c = GetParam();
    CliFixture fx;
    fx.WriteStartFile("sorakin.ini", c.ini);
    const std::string file = fx.MakeFile("カタカナ.txt", "x");
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(file);
    // No --yes and no terminal: it converts only because sorakin.ini asks for no question.
    const CliRun run = fx.Run(args);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(fx.WorkPath(c.expectedName))) << run.out;
    EXPECT_EQ(Contains(run.err, "変換処理が完了しました。"), c.noticeShown) << run.err;
    std::ifstream in(fx.StartFolder() + "/sorakin.ini", std::ios::binary);
    // The bytes are compared in binary, so even a rewrite that only changed line ends would show;
    // one of the cases uses CRLF for that.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.ini);
}

// ConvOption=2 turns カタカナ into ｶﾀｶﾅ, and --romaji on the command line wins over it. The other way
// round, --katakana applies where the file names no mode. Each case sets DispConvBeforeDialog=0,
// without which the run would stop at the question.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    testing::Values(
        SettingsCase{"Katakana", "[main]\nConvOption=2\nDispConvBeforeDialog=0\n", {}, "ｶﾀｶﾅ.txt", false},
        SettingsCase{"RomajiOverride",
                     "[main]\r\nConvOption=2\r\nDispConvBeforeDialog=0\r\n",
                     {"--romaji"},
                     "katakana.txt",
                     false},
        SettingsCase{
            "KatakanaOverride", "[main]\nDispConvBeforeDialog=0\n", {"--katakana", "--no-tags"}, "ｶﾀｶﾅ.txt", false},
        // The notice after the job is shown, never waited for.
        SettingsCase{
            "Notice", "[main]\nDispConvBeforeDialog=0\nDispConvRestAfterDialog=1\n", {}, "katakana.txt", true}),
    [](const testing::TestParamInfo<SettingsCase>& p) { return std::string(p.param.name); });

// The names are compared by position with the three files of the test, and errPart shows which
// answer was given to the failed write and why.
struct FailureCase {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> namesAfter; // of 漢字.txt, the long name, 東京.txt
    std::string errPart;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedRename : public testing::TestWithParam<FailureCase> {};

TEST_P(FailedRename, EndsTheJobAsAnsweredAndExitsWithOne) {
    const FailureCase& c = GetParam();
    CliFixture fx;
    // The file that fails stands in the middle. The first shows that finished work is kept, and
    // the last shows whether the job went on.
    const std::vector<std::string> names{"漢字.txt", UnrenameableName(), "東京.txt"};
    std::vector<std::string> args{"convert", "--yes"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    for (const std::string& name : names) {
        args.push_back(fx.MakeFile(name, name));
    }
    const CliRun run = fx.Run(args);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // The error line belongs to the job's report on standard output, while the question about it
    // goes to standard error.
    EXPECT_TRUE(Contains(run.out, "[◆エラー]名前が長すぎます : ")) << run.out;
    EXPECT_TRUE(Contains(run.err, "書き込みに失敗しました。")) << run.err;
    EXPECT_TRUE(Contains(run.err, c.errPart)) << run.err;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(fs::exists(fx.WorkPath(c.namesAfter[i]))) << c.namesAfter[i];
    }
    // What was done before the failure is in the log and can be undone.
    const CliRun restored = fx.Run({"restore", "--yes"});
    // Restoring succeeds in every case, so the failed rename left nothing in the log that cannot
    // be undone. The long name needs no change, as it was never lost.
    EXPECT_EQ(restored.exitCode, 0) << restored.out << restored.err;
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::exists(fx.WorkPath(name))) << name;
    }
}

// Only ignoring reaches 東京.txt and makes it toukyou.txt. Retrying gives up after three more
// attempts and then ends like an abort, since a name that is too long does not heal. The ignore
// case also covers an option whose value is a separate argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRename,
    testing::Values(
        FailureCase{
            "Abort", {"--on-error=abort"}, {"kanji.txt", UnrenameableName(), "東京.txt"}, "a (--on-error=abort)"},
        FailureCase{"NoTerminalAborts", {}, {"kanji.txt", UnrenameableName(), "東京.txt"}, "a (no terminal to ask)"},
        FailureCase{"Ignore",
                    {"--on-error", "ignore"},
                    {"kanji.txt", UnrenameableName(), "toukyou.txt"},
                    "i (--on-error=ignore)"},
        FailureCase{"RetryGivesUp",
                    {"--on-error=retry"},
                    {"kanji.txt", UnrenameableName(), "東京.txt"},
                    "still failing after 3 retries"}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST(RestoreFailure, AbortKeepsTheEntryAndIgnoreDropsIt) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    fx.MakeFile("東京.txt", "b");
    ASSERT_EQ(fx.Run({"convert", "--yes", "漢字.txt", "東京.txt"}).exitCode, 0);
    // Restoring begins with toukyou.txt, which was converted last, and then fails at this missing
    // file. The failure therefore comes after one item is already back.
    fs::remove(fx.WorkPath("kanji.txt")); // the user deleted one converted file

    const CliRun aborted = fx.Run({"restore", "--yes"});
    EXPECT_EQ(aborted.exitCode, 1);
    EXPECT_TRUE(Contains(aborted.out, "[◆エラー]リネーム 失敗")) << aborted.out;
    EXPECT_TRUE(Contains(aborted.err, "a (no terminal to ask)")) << aborted.err;
    // Newest first: 東京.txt came back before the failure.
    EXPECT_TRUE(fs::exists(fx.WorkPath("東京.txt")));
    // The aborted restore keeps its entry, so the user can put things right and try again.
    EXPECT_NE(fx.Run({"log"}).out, "The log holds no conversion.\n");

    const CliRun ignored = fx.Run({"restore", "--yes", "--on-error=ignore"});
    // kanji.txt is still missing, so the status stays 1 although the failure was ignored. The
    // entry goes all the same, which gives up the chance to restore it later.
    EXPECT_EQ(ignored.exitCode, 1);
    EXPECT_EQ(fx.Run({"log"}).out, "The log holds no conversion.\n");
}

TEST(SharedLog, JobsOfSeparateProcessesAreUndoneNewestFirst) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    fx.MakeFile("東京.txt", "b");
    // Two separate runs make two entries, which are undone one at a time below.
    ASSERT_EQ(fx.Run({"convert", "--yes", "漢字.txt"}).exitCode, 0);
    ASSERT_EQ(fx.Run({"convert", "--yes", "東京.txt"}).exitCode, 0);

    const CliRun newest = fx.Run({"log"});
    EXPECT_EQ(newest.exitCode, 0);
    EXPECT_TRUE(newest.out.starts_with("変換日時：")) << newest.out;
    // Only the newest entry is shown, because that is the one the next restore would undo.
    EXPECT_TRUE(Contains(newest.out, "\n\nパス：" + fx.WorkPath("東京.txt") + "\n")) << newest.out;
    EXPECT_FALSE(Contains(newest.out, "以降")) << newest.out;

    // With DispRestBeforeDialog=0 no --yes is needed.
    fx.WriteStartFile("sorakin.ini", "[main]\nDispRestBeforeDialog=0\n");
    ASSERT_EQ(fx.Run({"restore"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(fx.WorkPath("東京.txt")));
    // One restore undoes one job, so the older conversion must still be in place here.
    EXPECT_TRUE(fs::exists(fx.WorkPath("kanji.txt")));
    // With the newest entry gone, log moves on to the one before it.
    EXPECT_TRUE(Contains(fx.Run({"log"}).out, "パス：" + fx.WorkPath("漢字.txt")));

    ASSERT_EQ(fx.Run({"restore"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(fx.WorkPath("漢字.txt")));
    EXPECT_EQ(fx.Run({"log"}).out, "The log holds no conversion.\n");
}

TEST(RestoreQuestion, WithoutTerminalOrYesRestoresNothing) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    ASSERT_EQ(fx.Run({"convert", "--yes", "漢字.txt"}).exitCode, 0);
    const CliRun run = fx.Run({"restore"});
    EXPECT_EQ(run.exitCode, 1);
    // The question includes the entry's date, so the user can see which conversion is about to be
    // undone.
    EXPECT_TRUE(Contains(run.err, "直前の変換を元に戻しますか？\n\n変換日時：")) << run.err;
    EXPECT_TRUE(fs::exists(fx.WorkPath("kanji.txt")));
}

struct FolderCase {
    const char* name;
    std::map<std::string, std::optional<std::string>> env; // "~" stands for the fixture's home
    std::string logFolder;                                 // relative to the home
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultStartFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(DefaultStartFolder, HoldsTheLog) {
    const FolderCase& c = GetParam();
    CliFixture fx;
    CliLaunch launch = fx.Launch();
    // The pair is copied, not bound by reference, as value is changed below and the case itself is
    // constant.
    for (auto [name, value] : c.env) {
        if (value && value->starts_with("~")) {
            // Cutting only the tilde keeps the slash, so "~/data" becomes the home path followed
            // by "/data".
            value = fx.Home() + value->substr(1);
        }
        launch.env[name] = value;
    }
    fx.MakeFile("漢字.txt", "a");
    const CliRun run = RunCliProcess({"convert", "--yes", "漢字.txt"}, launch);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(fx.Home() + "/" + c.logFolder + "/sorakin.log"));
    // The replacement table is created in the same folder as the log, so both follow the chosen
    // start folder.
    EXPECT_TRUE(fs::exists(fx.Home() + "/" + c.logFolder + "/ConvFilename.txt"));
    // A second process finds the same log.
    EXPECT_EQ(RunCliProcess({"restore", "--yes"}, launch).exitCode, 0);
    EXPECT_TRUE(fs::exists(fx.WorkPath("漢字.txt")));
}

// XDG_DATA_HOME gets a sorakin folder of its own inside it, while SORAKIN_HOME is used as it is.
// The last case sets both and shows that SORAKIN_HOME wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultStartFolder,
    testing::Values(FolderCase{"Home", {}, ".local/share/sorakin"},
                    FolderCase{"XdgDataHome", {{"XDG_DATA_HOME", "~/data"}}, "data/sorakin"},
                    FolderCase{"SorakinHome", {{"SORAKIN_HOME", "~/mine"}, {"XDG_DATA_HOME", "~/data"}}, "mine"}),
    [](const testing::TestParamInfo<FolderCase>& p) { return std::string(p.param.name); });

TEST(DryRun, TouchesNeitherTheItemsNorAnExistingLog) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    // A real conversion comes first, so there is a log that the dry run could damage.
    ASSERT_EQ(fx.Run({"convert", "--yes", "漢字.txt"}).exitCode, 0);
    fx.MakeFile("東京.txt", "b");
    std::ifstream before(fx.LogPath(), std::ios::binary);
    // The old log is read completely before the run, so the later comparison is with these bytes
    // and not with the file as it then stands.
    const std::string logBefore(std::istreambuf_iterator<char>(before), {});

    // The three items cover a name that would change, one that would not, and one that cannot be
    // converted. The plan is printed for the first two even though the third fails.
    const CliRun run = fx.Run({"convert", "-n", "東京.txt", "kanji.txt", "."});
    EXPECT_EQ(run.exitCode, 1); // "." has no name to convert
    EXPECT_TRUE(Contains(run.out, "\t名前：東京.txt -> toukyou.txt")) << run.out;
    EXPECT_TRUE(Contains(run.out, "\t名前：kanji.txt (変更なし)")) << run.out;
    EXPECT_TRUE(Contains(run.out, "[◆エラー]名前のないパスは変換できません")) << run.out;
    EXPECT_TRUE(fs::exists(fx.WorkPath("東京.txt")));
    std::ifstream after(fx.LogPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), logBefore);
}

TEST(DryRun, SeesThatAFolderRenamedFirstHidesItsContent) {
    CliFixture fx;
    fx.MakeFolder("写真");
    fx.MakeFile("写真/海.jpg", "a");
    // In a real job the folder would become shashin first, and 写真/海.jpg would no longer exist
    // under that path. The dry run renames nothing, so it has to work this out from the order of
    // the items.
    const CliRun run = fx.Run({"convert", "--dry-run", "写真", "写真/海.jpg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.out, "\t名前：写真 -> shashin")) << run.out;
    EXPECT_TRUE(Contains(run.out, "[◆エラー]先に名前が変わるフォルダの中にあります : " + fx.WorkPath("写真")))
        << run.out;
}

// tagsConverted is the expected outcome of settings and options together, and drives both the
// check of the report and that of the file's bytes.
struct TagCase {
    const char* name;
    std::string ini;
    std::vector<std::string> options;
    bool tagsConverted;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicTags : public testing::TestWithParam<TagCase> {};

TEST_P(MusicTags, AreConvertedAsChosenAndRestoredByteForByte) {
    const TagCase& c = GetParam();
    CliFixture fx;
    fx.WriteStartFile("sorakin.ini", c.ini);
    std::ifstream in(DataPath("audio/id3v23.mp3"), std::ios::binary);
    // The original is kept in memory, since the file made from it is changed on disk.
    const std::string original(std::istreambuf_iterator<char>(in), {});
    fx.MakeFile("曲.mp3", original);
    std::vector<std::string> args{"convert", "--yes"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.emplace_back("曲.mp3");
    const CliRun run = fx.Run(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(Contains(run.out, "\tタグ：(INAM_v2)東京の空 -> toukyou no sora"), c.tagsConverted) << run.out;
    std::ifstream converted(fx.WorkPath("kyoku.mp3"), std::ios::binary);
    // Both directions are checked. With tags on, the bytes must differ from the original; with
    // tags off, the renamed file must still be identical.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(converted), {}) != original, c.tagsConverted);

    ASSERT_EQ(fx.Run({"restore", "--yes"}).exitCode, 0);
    std::ifstream restored(fx.WorkPath("曲.mp3"), std::ios::binary);
    // Comparing every byte, not just the title, shows that restoring puts the old file content
    // back and does not merely write an equivalent tag.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(restored), {}), original);
}

// ConvTag=0 and --no-tags each turn the tags off, and --tags overrides the setting for one run.
INSTANTIATE_TEST_SUITE_P(Cases, MusicTags,
                         testing::Values(TagCase{"OnByDefault", "", {}, true},
                                         TagCase{"NoTags", "", {"--no-tags"}, false},
                                         TagCase{"OffInSettings", "[main]\nConvTag=0\n", {}, false},
                                         TagCase{"TagsOverride", "[main]\nConvTag=0\n", {"--tags"}, true}),
                         [](const testing::TestParamInfo<TagCase>& p) { return std::string(p.param.name); });

TEST(Output, AReaderThatIsGoneDoesNotStopTheJob) {
    CliFixture fx;
    fx.MakeFile("漢字.txt", "a");
    fx.MakeFile("東京.txt", "b");
    CliLaunch launch = fx.Launch();
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process. The
    // job must survive that, or it could stop between two files.
    launch.stdoutReaderGone = true;
    const CliRun run = fx.Run({"convert", "--yes", "漢字.txt", "東京.txt"}, launch);
    // The lost output does not count as a failure; the status speaks for the conversion alone.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(fx.WorkPath("kanji.txt")));
    EXPECT_TRUE(fs::exists(fx.WorkPath("toukyou.txt")));
    // Every rename has its record: both come back.
    ASSERT_EQ(fx.Run({"restore", "--yes"}).exitCode, 0);
    EXPECT_TRUE(fs::exists(fx.WorkPath("漢字.txt")));
    EXPECT_TRUE(fs::exists(fx.WorkPath("東京.txt")));
}

} // namespace
} // namespace sorakin::test
