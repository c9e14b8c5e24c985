// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/DictionaryEnvironment.h"

#include "messages/CBaseDebug.h"
#include "platform/Environment.h"
#include "support/FakeUserInterface.h"
#include "support/SavedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace sorakin {
namespace {

namespace fs = std::filesystem;

// Tests the code that decides which KAKASI dictionaries the process uses. A test fills a temporary
// start folder, sets some variables, calls SetUpDictionaryEnvironment and then looks at the return
// value, the variables, setenv.sh and the message page. Here 1 goes with a start folder whose own
// kanwadict is not yet the one in KANWADICTPATH, and 0 with the other cases. The fixture saves and
// clears the variables before the test body, so the caller's settings play no part.
constexpr std::array<const char*, 5> kVariables = {"KANWADICTPATH", "ITAIJIDICTPATH", "KANWADICT", "ITAIJIDICT",
                                                   "SORAKIN_TEST_SCRIPT"};

// Puts the process environment back after each test.
class EnvironmentGuard : public test::SavedEnvironment {
public:
    // The names have to match kVariables: SetUp unsets that whole list, and a name missing here
    // would stay unset for tests that run later in the process.
    EnvironmentGuard()
        : SavedEnvironment({"KANWADICTPATH", "ITAIJIDICTPATH", "KANWADICT", "ITAIJIDICT", "SORAKIN_TEST_SCRIPT"}) {}
};

// The member order matters. guard is built with the fixture, before SetUp runs, so it saves the
// values SetUp is about to unset; page comes before messages, which is given its address.
class DictionaryEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            platform::UnsetEnv(name);
        }
    }

    // Lays out <folder>/share/kakasi with the dictionaries asked for.
    static void AddDictionaries(const std::string& folder, bool kanwa, bool itaiji) {
        // Creates missing parents too, so folder need not exist yet. The copies need the system's
        // dictionaries to be installed, and copy_file throws when the target is already there.
        fs::create_directories(folder + "/share/kakasi");
        if (kanwa) {
            fs::copy_file(text::kSystemKanwaDict, text::OwnKanwaDictPath(folder));
        }
        if (itaiji) {
            fs::copy_file(text::kSystemItaijiDict, text::OwnItaijiDictPath(folder));
        }
    }

    static std::optional<std::string> Env(const char* name) { return platform::GetEnv(name); }

    EnvironmentGuard guard;
    test::TempDir start;
    test::RecordingPage page;
    messages::CBaseDebug messages{&page};
};

TEST_F(DictionaryEnvironmentTest, PointsTheEnvironmentAtTheOwnDictionariesAndAsksForARestart) {
    AddDictionaries(start.Path(), true, true);
    const std::string kanwa = start.Path() + "/share/kakasi/kanwadict";
    const std::string itaiji = start.Path() + "/share/kakasi/itaijidict";

    EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 1);
    EXPECT_EQ(start.ReadFile("setenv.sh"),
              "export KANWADICTPATH='" + kanwa + "'\nexport ITAIJIDICTPATH='" + itaiji + "'\n");
    EXPECT_EQ(Env("KANWADICTPATH"), kanwa);
    EXPECT_EQ(Env("ITAIJIDICTPATH"), itaiji);
    EXPECT_TRUE(page.lines.empty());
}

TEST_F(DictionaryEnvironmentTest, DoesNothingWhenTheOwnDictionaryIsAlreadySet) {
    AddDictionaries(start.Path(), true, true);
    platform::SetEnv("KANWADICTPATH", text::OwnKanwaDictPath(start.Path()));
    // ITAIJIDICTPATH is not looked at: unset, libkakasi's own default serves.
    EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 0);
    EXPECT_FALSE(start.Exists("setenv.sh"));
    EXPECT_EQ(Env("ITAIJIDICTPATH"), std::nullopt);
}

TEST_F(DictionaryEnvironmentTest, RunsAgainForAnotherDictionaryOrAPathDifferingInCase) {
    AddDictionaries(start.Path(), true, true);
    const std::string own = text::OwnKanwaDictPath(start.Path());
    std::string upper = own;
    upper.replace(upper.size() - 8, 8, "KANWADICT");
    for (const std::string& before : {std::string(text::kSystemKanwaDict), upper}) {
        // Set again in each round, because the call before left the variable on the own
        // dictionary, and with that value the next call would return 0.
        platform::SetEnv("KANWADICTPATH", before);
        EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 1) << before;
        EXPECT_EQ(Env("KANWADICTPATH"), own);
    }
}

TEST_F(DictionaryEnvironmentTest, QuotesPathsSoThatNoStartFolderCanChangeTheScript) {
    // A start folder with quotes, "$", backquotes, a newline and a command that
    // would create a file if the script ever ran it.
    const std::string folder = start.Path() + "/it's $HOME `id` \"q\"\n;x/$(touch " + start.Path() + "/pwned)";
    AddDictionaries(folder, true, true);
    ASSERT_EQ(text::SetUpDictionaryEnvironment(folder, &messages), 1);

    // The script's path travels in a variable, so the command given to popen needs no quoting of
    // the folder and the test depends on the script's quoting alone.
    platform::SetEnv("SORAKIN_TEST_SCRIPT", folder + "/setenv.sh");
    // The child shell inherits this process's environment, where the call has just set both
    // variables. Once unset, they can reach the output only through the script.
    platform::UnsetEnv("KANWADICTPATH");
    platform::UnsetEnv("ITAIJIDICTPATH");
    // The dot runs the script inside the same shell, so its exports are there for printf, and &&
    // leaves the output empty if the script fails.
    FILE* shell =
        popen("sh -c '. \"$SORAKIN_TEST_SCRIPT\" && printf \"%s|%s\" \"$KANWADICTPATH\" \"$ITAIJIDICTPATH\"'", "r");
    ASSERT_NE(shell, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), shell)) > 0) {
        output.append(buffer.data(), count);
    }
    EXPECT_EQ(pclose(shell), 0);
    EXPECT_EQ(output, text::OwnKanwaDictPath(folder) + "|" + text::OwnItaijiDictPath(folder));
    // This is the file that the touch in the folder name would create if the shell expanded it.
    EXPECT_FALSE(start.Exists("pwned"));
}

TEST_F(DictionaryEnvironmentTest, ReplacesAnEarlierScript) {
    AddDictionaries(start.Path(), true, true);
    start.WriteFile("setenv.sh", "echo old\r\necho older\r\n");
    ASSERT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 1);
    const std::string script = start.ReadFile("setenv.sh");
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(script.rfind("export KANWADICTPATH=", 0), 0u);
    EXPECT_EQ(script.find("old"), std::string::npos);
    EXPECT_EQ(script.find('\r'), std::string::npos);
}

TEST_F(DictionaryEnvironmentTest, AScriptThatCannotBeWrittenStillSetsTheProcessEnvironment) {
    AddDictionaries(start.Path(), true, true);
    // A folder in the script's place makes opening it for writing fail even for root, which
    // removing write permission would not.
    fs::create_directory(start / "setenv.sh");
    EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 1);
    EXPECT_EQ(Env("KANWADICTPATH"), text::OwnKanwaDictPath(start.Path()));
    EXPECT_TRUE(fs::is_directory(start / "setenv.sh"));
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0], "[◆エラー]setenv.sh: " + start.Path() + "/setenv.sh");
}

TEST_F(DictionaryEnvironmentTest, WithoutAnOwnVariantDictionaryTheSystemOneIsNamed) {
    AddDictionaries(start.Path(), true, false);
    test::TempDir system;
    system.WriteFile("itaijidict", "x");
    // Of this made-up system pair only itaijidict exists. Its kanwadict is not needed, since the
    // start folder has its own.
    const text::KakasiDictionaries systemDictionaries{system / "kanwadict", system / "itaijidict"};
    ASSERT_EQ(SetUpDictionaryEnvironment(start.Path(), &messages, systemDictionaries), 1);
    EXPECT_EQ(Env("ITAIJIDICTPATH"), system / "itaijidict");
    EXPECT_NE(start.ReadFile("setenv.sh").find("export ITAIJIDICTPATH='" + system / "itaijidict" + "'\n"),
              std::string::npos);

    // With no variant dictionary anywhere, nothing names one.
    platform::UnsetEnv("KANWADICTPATH");
    // A stale value, to show that the second call removes it and does not just leave the variable
    // alone. KANWADICTPATH is unset above because the own path, left there by the first call,
    // would make this one return 0.
    platform::SetEnv("ITAIJIDICTPATH", start / "gone");
    const text::KakasiDictionaries none{system / "kanwadict", system / "missing"};
    ASSERT_EQ(SetUpDictionaryEnvironment(start.Path(), &messages, none), 1);
    EXPECT_EQ(Env("ITAIJIDICTPATH"), std::nullopt);
    EXPECT_EQ(start.ReadFile("setenv.sh").find("ITAIJIDICTPATH"), std::string::npos);
}

TEST_F(DictionaryEnvironmentTest, WithoutOwnDictionariesTheSystemOnesServe) {
    // Variables naming missing files are pointed at the system's dictionaries.
    platform::SetEnv("KANWADICTPATH", start / "missing-kanwadict");
    platform::SetEnv("ITAIJIDICT", start / "missing-itaijidict");
    // Returns 0 and writes no script although both variables change: without own dictionaries no
    // restart is asked for.
    EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 0);
    EXPECT_EQ(Env("KANWADICTPATH"), text::kSystemKanwaDict);
    EXPECT_EQ(Env("ITAIJIDICTPATH"), text::kSystemItaijiDict);
    EXPECT_FALSE(start.Exists("setenv.sh"));
    const text::KakasiDictionaries inUse = text::DictionariesInUse();
    EXPECT_TRUE(text::IsUsableDictionary(inUse.kanwa));
    EXPECT_TRUE(text::IsUsableDictionary(inUse.itaiji));
}

TEST_F(DictionaryEnvironmentTest, WithoutOwnDictionariesAUsableChoiceIsKept) {
    // One letter is enough to count as usable, so the check does not look for real dictionary
    // content.
    start.WriteFile("custom-kanwadict", "x");
    platform::SetEnv("KANWADICTPATH", start / "custom-kanwadict");
    EXPECT_EQ(text::SetUpDictionaryEnvironment(start.Path(), &messages), 0);
    EXPECT_EQ(Env("KANWADICTPATH"), start / "custom-kanwadict");
    EXPECT_EQ(Env("ITAIJIDICTPATH"), std::nullopt) << "the built-in path works: left unset";
}

TEST_F(DictionaryEnvironmentTest, WithNoDictionaryAtAllNothingNamesAMissingFile) {
    // A folder named kanwadict is no dictionary either.
    fs::create_directories(start / "share/kakasi/kanwadict");
    platform::SetEnv("KANWADICTPATH", start / "missing");
    platform::SetEnv("KANWADICT", start / "missing");
    platform::SetEnv("ITAIJIDICTPATH", start / "missing");
    const text::KakasiDictionaries none{start / "system-kanwadict", start / "system-itaijidict"};
    EXPECT_EQ(SetUpDictionaryEnvironment(start.Path(), &messages, none), 0);
    for (const char* name : {"KANWADICTPATH", "KANWADICT", "ITAIJIDICTPATH", "ITAIJIDICT"}) {
        EXPECT_EQ(Env(name), std::nullopt) << name;
    }
    EXPECT_FALSE(start.Exists("setenv.sh"));
}

TEST_F(DictionaryEnvironmentTest, FindsTheFilesLibkakasiWouldOpen) {
    // These files need not exist: DictionariesInUse only works out names and leaves the check to
    // IsUsableDictionary.
    const text::KakasiDictionaries builtIn{"/built/kanwadict", "/built/itaijidict"};
    EXPECT_EQ(DictionariesInUse(builtIn).kanwa, "/built/kanwadict");
    platform::SetEnv("KANWADICT", "/legacy/kanwadict");
    platform::SetEnv("ITAIJIDICT", "/legacy/itaijidict");
    EXPECT_EQ(DictionariesInUse(builtIn).kanwa, "/legacy/kanwadict");
    // KANWADICTPATH beats KANWADICT, which beats the built-in path. The two dictionaries are
    // looked up separately: kanwa now comes from the new name while itaiji, with ITAIJIDICTPATH
    // unset, still comes from ITAIJIDICT.
    platform::SetEnv("KANWADICTPATH", "/new/kanwadict");
    const text::KakasiDictionaries inUse = DictionariesInUse(builtIn);
    EXPECT_EQ(inUse.kanwa, "/new/kanwadict");
    EXPECT_EQ(inUse.itaiji, "/legacy/itaijidict");
    EXPECT_FALSE(text::IsUsableDictionary(""));
    EXPECT_FALSE(text::IsUsableDictionary(start.Path()));
    EXPECT_TRUE(text::IsUsableDictionary(text::kSystemKanwaDict));
}

} // namespace
} // namespace sorakin
