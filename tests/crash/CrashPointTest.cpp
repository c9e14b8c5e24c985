// SPDX-License-Identifier: GPL-2.0-or-later
// Ends sorakin-cli just before each change it makes to a file, one change per
// run, first during a conversion, then during a restore, and checks that
// restoring afterwards gives the folder back exactly as it was: names, bytes,
// modes and hard links, no journal or temporary file left, no damaged record.
// Tags are set back by value, so a music file may instead hold the bytes that a
// clean convert and restore leave in it; no other bytes are accepted.
//
// The stop comes from a preloaded shim (CrashShim.c) and is as abrupt as
// kill -9: no exit handlers, no flush.

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "crash/PointRun.h"

namespace sorakin::test {
namespace {

const std::string kMp3 = "曲.mp3";

// "あ.txt" becomes "a.txt", which is taken: the clash suffix gives "a(2).txt".
// The MP3 has a second name inside the folder; the Ogg file is not world-readable.
const std::vector<FixtureItem>& Fixture() {
    static const std::vector<FixtureItem> items = {
        File("a.txt", "already romaji\n"),
        File("あ.txt", "hiragana\n"),
        Folder("日本語フォルダ"),
        File("日本語フォルダ/中身.txt", "inside the folder\n"),
        File(kMp3, GrowingMp3()),
        HardLink("日本語フォルダ/曲のリンク.mp3", kMp3),
        File("歌.ogg", ReadData("audio/tagged.ogg"), 0640),
        File("音.wav", TaggedWav()),
    };
    return items;
}

// What the conversion is given; the folder's content goes with the folder.
const std::vector<std::string> kConvertedItems = {"a.txt", "あ.txt", "日本語フォルダ", kMp3, "歌.ogg", "音.wav"};

class CrashPoints : public testing::Test {
protected:
    // A run without stops: the fixture must exercise what a crash can break.
    static Baseline CleanRun() {
        Baseline baseline = CleanBaseline(Fixture(), kConvertedItems);
        const Tree& after = baseline.converted;
        EXPECT_EQ(after.count("a(2).txt"), 1u) << "the clash suffix was not used:\n" << Lines(Differences({}, after));
        EXPECT_EQ(after.count("nihongo foruda"), 1u);
        // Each music file gets a new name and new tags; the MP3 tag outgrows its room.
        for (const auto& [name, newName] : {std::pair{kMp3, "kyoku.mp3"}, std::pair{std::string("歌.ogg"), "uta.ogg"},
                                            std::pair{std::string("音.wav"), "oto.wav"}}) {
            const auto now = after.find(newName);
            if (now == after.end()) {
                ADD_FAILURE() << name << " was not renamed to " << newName;
                continue;
            }
            EXPECT_NE(now->second.bytes, baseline.before.at(name).bytes)
                << "the tags of " << name << " were not converted";
            if (name == kMp3) {
                EXPECT_GT(now->second.bytes.size(), baseline.before.at(name).bytes.size())
                    << "the MP3 tag did not grow";
                EXPECT_EQ(now->second.links, 2u);
            }
        }
        return baseline;
    }

    // Runs the phase's stopped run for k = 1, 2, ... until a run is no longer
    // stopped; prepare makes a fresh fixture ready for the stopped run, which
    // runs args. Returns the number of crash points.
    static long
    RunPhase(const std::string& phase, const std::vector<std::string>& args,
             const std::function<bool(const CliFixture&)>& prepare,
             const std::function<void(const CliFixture&, const Tree& before, const Baseline&)>& checkFinished) {
        const Baseline baseline = CleanRun();
        if (testing::Test::HasFailure()) {
            return 0;
        }
        return RunPoints(Phase{phase, Fixture(), args, prepare, checkFinished}, baseline, Injection{});
    }
};

TEST_F(CrashPoints, AConversionStoppedAtAnyChangeIsUndoneByRestore) {
    const long points = RunPhase(
        "conversion", ConvertArgs(kConvertedItems), [](const CliFixture&) { return true; },
        [](const CliFixture& fx, const Tree&, const Baseline& baseline) {
            // The shim only watches: with no stop left the conversion is the clean one.
            const std::vector<std::string> differences = Differences(baseline.converted, TreeOf(fx.Work()));
            EXPECT_TRUE(differences.empty()) << "the whole conversion under the shim differs from a clean one:\n"
                                             << Lines(differences);
        });
    RecordProperty("conversion_crash_points", static_cast<int>(points));
}

TEST_F(CrashPoints, AConversionIntoFoldersStoppedAtAnyChangeIsUndoneByRestore) {
    std::vector<std::string> args = ConvertArgs(kConvertedItems);
    args.insert(args.begin() + 1, "--recursive");
    const long points = RunPhase(
        "conversion into folders", args, [](const CliFixture&) { return true; },
        [](const CliFixture& fx, const Tree&, const Baseline&) {
            // The folder's content was converted too, before the folder itself.
            const Tree after = TreeOf(fx.Work());
            EXPECT_EQ(after.count("nihongo foruda/nakami.txt"), 1u) << Lines(Differences(Tree{}, after));
        });
    RecordProperty("recursive_conversion_crash_points", static_cast<int>(points));
}

TEST_F(CrashPoints, ARestoreStoppedAtAnyChangeIsFinishedByTheNextRestore) {
    const long points = RunPhase(
        "restore", kRestoreArgs,
        [](const CliFixture& fx) {
            const CliRun converted = fx.Run(ConvertArgs(kConvertedItems), PlainLaunch(fx));
            EXPECT_EQ(converted.exitCode, cli::kExitOk) << converted.out << converted.err;
            return converted.exitCode == cli::kExitOk;
        },
        [](const CliFixture& fx, const Tree& before, const Baseline& baseline) {
            const std::vector<std::string> differences = Differences(before, TreeOf(fx.Work()), baseline.work);
            EXPECT_TRUE(differences.empty()) << "the whole restore differs:\n" << Lines(differences);
        });
    RecordProperty("restore_crash_points", static_cast<int>(points));
}

} // namespace
} // namespace sorakin::test
