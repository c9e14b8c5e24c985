// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/InstalledStartFolder.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

// A file in a folder of dir that may not exist yet.
void Put(const TempDir& dir, const std::string& name, const std::string& bytes) {
    // The folders come first, since a file cannot be opened for writing in a folder that is
    // missing. Folders that already exist are no error, so Put can be called repeatedly for one
    // place.
    fs::create_directories(fs::path(dir / name).parent_path());
    dir.WriteFile(name, bytes);
}

TEST(InstalledStartFolderTest, OnlyAProgramInBinBesideItsSharedFilesIsInstalled) {
    TempDir prefix;
    Put(prefix, "bin/sorakin", "");
    Put(prefix, "share/sorakin-help/help.html", "<html/>");
    Put(prefix, "other/bin/sorakin", "");
    Put(prefix, "other/share/sorakin/help/help.html", "<html/>");
    Put(prefix, "build/sorakin", "");
    // The program folder build has help both inside it and beside it, so its name alone can rule
    // it out.
    Put(prefix, "build/share/sorakin-help/help.html", "<html/>");
    const std::string share = prefix / "share/sorakin-help";
    struct Case {
        std::string programFolder;
        std::optional<std::string> expected;
    };
    // The first three spellings must give the same share path. No lib folder is ever made, so
    // lib/../bin has to be reduced to bin and not merely opened as written.
    for (const Case& c : {Case{prefix / "bin", share}, Case{prefix / "bin/", share}, Case{prefix / "lib/../bin", share},
                          // a bin folder without the help beside it (the help in the
                          // place of a user's start folder does not count): a build
                          Case{prefix / "other/bin", std::nullopt},
                          // the help beside a folder that is not bin
                          Case{prefix / "build", std::nullopt}}) {
        EXPECT_EQ(app::InstalledShareFolder(c.programFolder), c.expected) << c.programFolder;
    }
}

TEST(InstalledStartFolderTest, UserStartFolderFollowsTheCommandLineProgramsRule) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment environment;
        std::optional<std::string> expected;
    };
    // SORAKIN_HOME comes first and is used as it is, XDG_DATA_HOME gets /sorakin added, and HOME
    // gets /.local/share/sorakin. An empty variable counts as unset, a relative XDG_DATA_HOME is
    // passed over, and with none left there is no folder.
    const Case cases[] = {
        {{{"SORAKIN_HOME", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/own"},
        {{{"SORAKIN_HOME", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/sorakin"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/sorakin"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/sorakin"},
        {{{"XDG_DATA_HOME", "relative"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto lookup = [&c](const std::string& name) -> std::optional<std::string> {
            // A missing name gives no value while an empty one gives an empty string, so the
            // function under test sees the two cases apart.
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(app::UserStartFolder(lookup), c.expected) << c.expected.value_or("(none)");
    }
}

TEST(InstalledStartFolderTest, LayOutLinksTheSystemDictionariesOnce) {
    TempDir dir;
    Put(dir, "system/kanwadict", "kanwa");
    Put(dir, "system/itaijidict", "itaiji");
    // None of the three levels exists yet, so the layout has to create the whole chain.
    const std::string start = dir / "a/new/start";

    ASSERT_TRUE(app::LayOutStartFolder(start, dir / "system"));
    // read_symlink throws on anything but a link, so this checks the link and its target, not just
    // readable content.
    EXPECT_EQ(fs::read_symlink(start + "/share/kakasi/kanwadict"), fs::path(dir / "system/kanwadict"));
    EXPECT_EQ(fs::read_symlink(start + "/share/kakasi/itaijidict"), fs::path(dir / "system/itaijidict"));

    // A dictionary the user put there stays; a second start changes nothing.
    fs::remove(start + "/share/kakasi/kanwadict");
    // The link had to be removed first. Writing through it would have changed the system's
    // dictionary instead of placing the user's own.
    Put(dir, "a/new/start/share/kakasi/kanwadict", "own");
    ASSERT_TRUE(app::LayOutStartFolder(start, dir / "system"));
    EXPECT_FALSE(fs::is_symlink(start + "/share/kakasi/kanwadict"));
    EXPECT_EQ(dir.ReadFile("a/new/start/share/kakasi/kanwadict"), "own");
}

TEST(InstalledStartFolderTest, LayOutWithoutSystemDictionariesLinksNothing) {
    TempDir dir;
    ASSERT_TRUE(app::LayOutStartFolder(dir / "start", dir / "no-kakasi"));
    // A missing system folder is no failure: the target folder is still made, without dangling
    // links.
    EXPECT_TRUE(fs::is_directory(dir / "start/share/kakasi"));
    EXPECT_TRUE(fs::is_empty(dir / "start/share/kakasi"));
}

TEST(InstalledStartFolderTest, LayOutFailsWhereTheFolderCannotBe) {
    TempDir dir;
    // Nothing can be created beneath a regular file, whatever the user's rights.
    Put(dir, "file", "x");
    EXPECT_FALSE(app::LayOutStartFolder(dir / "file/start", "/usr/share/kakasi"));
}

} // namespace
} // namespace sorakin::test
