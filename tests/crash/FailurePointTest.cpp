// SPDX-License-Identifier: GPL-2.0-or-later
// Makes each change sorakin-cli makes to a file fail in turn, once with ENOSPC
// (a full disk) and once with EIO (a failing disk), first during a conversion
// of music files whose tags must grow, then during its restore. After every
// failure the run must have said so (an error line and an exit status that is
// not 0), and restoring must give the folder back exactly as it was: no audio
// lost, no journal left, no record missing.
//
// The failure comes from the preloaded shim (CrashShim.c): the call is not made
// and returns its error, as the kernel would.

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "crash/PointRun.h"

namespace sorakin::test {
namespace {

// A rename and four music files whose titles (東京の空) become much longer: the
// MP3's tag has no padding, so its audio must move; the M4A's item list and the
// Ogg comment packet grow; the FLAC comment grows past its padding.
const std::vector<FixtureItem>& Fixture() {
    static const std::vector<FixtureItem> items = {
        LongerTagsTable(),
        File("あ.txt", "hiragana\n"),
        File("曲.mp3", GrowingMp3()),
        File("題.m4a", ReadData("audio/tagged.m4a")),
        File("歌.ogg", ReadData("audio/tagged.ogg")),
        File("音.flac", ReadData("audio/tagged.flac")),
    };
    return items;
}

const std::vector<std::string> kConvertedItems = {"あ.txt", "曲.mp3", "題.m4a", "歌.ogg", "音.flac"};

// A restore that meets a failure stops and keeps the rest of the job, the
// failed change included, for the next restore (Ignore would drop that change).
const std::vector<std::string> kRestoreStoppingAtAFailure = {"restore", "--yes", "--on-error=abort"};

constexpr int kErrors[] = {ENOSPC, EIO};

void CheckWholeConversion(const CliFixture& fx, const Tree&, const Baseline& baseline) {
    const std::vector<std::string> differences = Differences(baseline.converted, TreeOf(fx.Work()));
    EXPECT_TRUE(differences.empty()) << "the whole conversion under the shim differs from a clean one:\n"
                                     << Lines(differences);
}

void CheckWholeRestore(const CliFixture& fx, const Tree& before, const Baseline& baseline) {
    const std::vector<std::string> differences = Differences(before, TreeOf(fx.Work()), baseline.work);
    EXPECT_TRUE(differences.empty()) << "the whole restore differs:\n" << Lines(differences);
}

class FailurePoints : public testing::Test {
protected:
    static Baseline CleanRun() {
        Baseline baseline = CleanBaseline(Fixture(), kConvertedItems);
        for (const auto& [name, newName] : {std::pair{"曲.mp3", "kyoku.mp3"}, std::pair{"題.m4a", "dai.m4a"},
                                            std::pair{"歌.ogg", "uta.ogg"}, std::pair{"音.flac", "oto.flac"}}) {
            const auto now = baseline.converted.find(newName);
            if (now == baseline.converted.end()) {
                ADD_FAILURE() << name << " was not renamed to " << newName;
                continue;
            }
            EXPECT_NE(now->second.bytes, baseline.before.at(name).bytes) << "the tags of " << name << " were kept";
        }
        for (const auto& [name, newName] :
             {std::pair{"曲.mp3", "kyoku.mp3"}, std::pair{"題.m4a", "dai.m4a"}, std::pair{"歌.ogg", "uta.ogg"}}) {
            EXPECT_GT(baseline.converted.at(newName).bytes.size(), baseline.before.at(name).bytes.size())
                << "the tags of " << name << " did not grow";
        }
        return baseline;
    }
};

TEST_F(FailurePoints, AConversionWithAnyFailingChangeReportsItAndIsUndoneByRestore) {
    const Baseline baseline = CleanRun();
    ASSERT_FALSE(HasFailure());
    for (const int error : kErrors) {
        const Phase phase{"conversion", Fixture(), ConvertArgs(kConvertedItems), [](const CliFixture&) { return true; },
                          CheckWholeConversion};
        RecordProperty(std::string("conversion_points_") + strerrorname_np(error),
                       static_cast<int>(RunPoints(phase, baseline, Injection{error})));
    }
}

TEST_F(FailurePoints, ARestoreWithAnyFailingChangeReportsItAndIsFinishedByTheNextRestore) {
    const Baseline baseline = CleanRun();
    ASSERT_FALSE(HasFailure());
    const auto convert = [](const CliFixture& fx) {
        const CliRun converted = fx.Run(ConvertArgs(kConvertedItems), PlainLaunch(fx));
        EXPECT_EQ(converted.exitCode, cli::kExitOk) << converted.out << converted.err;
        return converted.exitCode == cli::kExitOk;
    };
    for (const int error : kErrors) {
        const Phase phase{"restore", Fixture(), kRestoreStoppingAtAFailure, convert, CheckWholeRestore};
        RecordProperty(std::string("restore_points_") + strerrorname_np(error),
                       static_cast<int>(RunPoints(phase, baseline, Injection{error})));
    }
}

} // namespace
} // namespace sorakin::test
