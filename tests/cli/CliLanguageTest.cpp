// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin-cli in English: how the language is chosen (option, sorakin.ini,
// environment), and a conversion, its log and its restore in English, with
// the log file itself unchanged.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One way of choosing the language and the language it must give. A null ini means no settings
// file at all, while "" writes a Language key without a value. An env entry of nullopt asks for a
// variable that is absent.
struct LanguageCase {
    const char* name;
    std::vector<std::string> options;
    const char* ini; // sorakin.ini's [main] Language, or none
    std::map<std::string, std::optional<std::string>> env;
    bool english;
};

TEST(CliLanguage, TheOptionThenTheSettingThenTheEnvironmentChoose) {
    using Env = std::map<std::string, std::optional<std::string>>;
    // Clears what could outrank LANG. LANG itself is not in the list, so each case built on this
    // names it, even if only to ask for its absence.
    const Env noLocale{{"LANGUAGE", std::nullopt}, {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}};
    // Assigns through operator[] so that an extra entry replaces the cleared one:
    // LC_ALL=de_DE.UTF-8 must win over the nullopt already stored, which insert() would keep.
    auto with = [&](const Env& extra) {
        Env env = noLocale;
        for (auto& [name, value] : extra) {
            env[name] = value;
        }
        return env;
    };
    // Each case sets sources that disagree where it tests precedence. With LC_ALL=de_DE.UTF-8 and
    // LANG=ja_JP.UTF-8 the result is English: the German value decides, and the search does not go
    // on to the Japanese one.
    const LanguageCase cases[] = {
        {"option over environment", {"--language=en"}, nullptr, {{"LANGUAGE", "ja"}}, true},
        {"option over setting", {"--language", "ja"}, "en", with({{"LANG", "en_US.UTF-8"}}), false},
        {"setting over environment", {}, "en", {{"LANGUAGE", "ja"}}, true},
        {"empty setting: environment", {}, "", {{"LANGUAGE", "en_US"}}, true},
        {"another language: English", {}, nullptr, with({{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}), true},
        {"LC_MESSAGES before LANG", {}, nullptr, with({{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_GB"}}), false},
        {"Japanese desktop", {}, nullptr, with({{"LANG", "ja_JP.UTF-8"}}), false},
        {"the C locale: English", {}, nullptr, with({{"LANG", "C.UTF-8"}}), true},
        {"POSIX: English", {}, nullptr, with({{"LANG", "POSIX"}}), true},
        {"no locale at all: English", {}, nullptr, with({{"LANG", std::nullopt}}), true},
    };
    // The fixture is made anew inside the loop, so a sorakin.ini written for one case cannot
    // choose the language of the next.
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CliFixture fx;
        if (c.ini != nullptr) {
            fx.WriteStartFile("sorakin.ini", std::string("[main]\r\nLanguage=") + c.ini + "\r\n");
        }
        const std::string file = fx.MakeFile("さくら.txt", "x");
        CliLaunch launch = fx.Launch();
        for (const auto& [name, value] : c.env) {
            launch.env[name] = value;
        }
        // The language option goes in front of the command, so it is also tested as an option that
        // precedes "convert".
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"convert", "--dry-run", file});
        const CliRun run = fx.Run(args, launch);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Compared as a whole, so an extra or missing line fails too. Only the labels and the
        // colon differ by language; the conversion さくら to sakura is the same in both.
        const std::string expected = c.english ? "\n[Convert]" + file + "\n\tName: さくら.txt -> sakura.txt\n"
                                               : "\n[変換]" + file + "\n\t名前：さくら.txt -> sakura.txt\n";
        EXPECT_EQ(run.out, expected);
    }
}

TEST(CliLanguage, AnUnknownLanguageIsAUsageError) {
    CliFixture fx;
    const CliRun run = fx.Run({"--language=de", "log"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Contains(run.err, "invalid --language value 'de' (ja or en)")) << run.err;
}

// The runs share one start folder and build on each other: the refused conversion must leave the
// files for the real one, whose log is then shown and finally used by the restore.
TEST(CliLanguage, AConversionItsLogAndItsRestoreInEnglishLeaveTheLogFormatAsItIs) {
    CliFixture fx;
    fx.WriteStartFile("sorakin.ini", "[main]\r\nConvTag=0\r\nDispConvRestAfterDialog=1\r\n");
    const std::string file = fx.MakeFile("さくら.txt", "x");
    // Its converted name, yama.txt, is occupied by the next file, which forces the numbered name
    // yama(2).txt and gives the restore a name to undo that is not the plain conversion.
    const std::string taken = fx.MakeFile("やま.txt", "x");
    fx.MakeFile("yama.txt", "x");

    // Without --yes and without a terminal the question answers itself with no. The next run still
    // finds さくら.txt under its old name, which shows that nothing was converted here.
    const CliRun asked = fx.Run({"--language=en", "convert", file});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(Contains(asked.err, "Convert the files?\n[y/N] n (no terminal to ask)")) << asked.err;

    const CliRun convert = fx.Run({"--language=en", "convert", "--yes", file, taken});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_TRUE(Contains(convert.out, "[Convert]" + file + "\n\tName: さくら.txt -> sakura.txt\n")) << convert.out;
    EXPECT_TRUE(Contains(convert.out, "[Convert]" + taken + "\n\tName: やま.txt -> yama(2).txt\n")) << convert.out;
    EXPECT_TRUE(Contains(convert.err, "The conversion is finished.")) << convert.err;

    std::ifstream in(fx.LogPath(), std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_TRUE(Contains(log.str(), "No1-Date=")) << log.str();
    // The conversion ran in English, yet the stored log must still hold the Japanese year
    // character.
    EXPECT_TRUE(Contains(log.str(), "年")) << log.str();
    EXPECT_TRUE(Contains(log.str(), "No1-0-Type=FILE")) << log.str();

    const CliRun shown = fx.Run({"--language=en", "log"});
    EXPECT_TRUE(shown.out.starts_with("Converted on: ")) << shown.out;
    // Two files were converted, but the summary names the first path and gives the total.
    EXPECT_TRUE(Contains(shown.out, "\n\nPath: " + file + "\n\n   ...and 2 changes in all")) << shown.out;
    // The same log read in Japanese.
    EXPECT_TRUE(fx.Run({"log"}).out.starts_with("変換日時："));

    const CliRun restore = fx.Run({"--language=en", "restore", "--yes"});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_TRUE(Contains(restore.out, "[Restore]" + taken + "\n\tName: yama(2).txt -> やま.txt")) << restore.out;
    // The question is printed even though --yes answers it.
    EXPECT_TRUE(Contains(restore.err, "Undo the last conversion?\n\nConverted on: ")) << restore.err;
    EXPECT_TRUE(Contains(restore.err, "The restore is finished.")) << restore.err;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(taken));
}

} // namespace
} // namespace sorakin::test
