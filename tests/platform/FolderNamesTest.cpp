// SPDX-License-Identifier: GPL-2.0-or-later
// Free names found from a folder's names read once, kept current by our own
// renames, and never a name called taken that the file system does not hold.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderNames.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

using platform::FolderNames;

class FolderNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 20; ++i) {
            dir.WriteFile("item" + std::to_string(i), "x");
        }
        dir.WriteFile("Upper.txt", "x");
    }
    std::string Folder() const { return dir.Path() + "/"; }
    // Asks until the folder's names have been read (and a few times more).
    void AskUntilListed() {
        for (int i = 0; i < FolderNames::kLookupsBeforeList + 2; ++i) {
            EXPECT_FALSE(names.IsTaken(Folder(), "free" + std::to_string(i)));
        }
    }

    TempDir dir;
    FolderNames names;
};

TEST_F(FolderNamesTest, AnswersAsTheFileSystemBeforeAndAfterTheListIsRead) {
    struct Case {
        const char* name;
        bool taken;
    };
    // On a file system that tells case apart, a name differing only in case is free.
    const Case cases[] = {{"item0", true},      {"item19", true},     {"item20", false}, {"Upper.txt", true},
                          {"upper.txt", false}, {"UPPER.TXT", false}, {"item", false}};
    for (bool listed : {false, true}) {
        if (listed) {
            AskUntilListed();
        }
        for (const Case& c : cases) {
            EXPECT_EQ(names.IsTaken(Folder(), c.name), c.taken) << c.name << (listed ? " (listed)" : "");
        }
    }
}

TEST_F(FolderNamesTest, OurRenamesKeepTheListCurrentAndAListedNameGoneIsFree) {
    AskUntilListed();
    ASSERT_EQ(std::rename((dir / "item3").c_str(), (dir / "moved").c_str()), 0);
    names.Renamed(Folder(), "item3", "moved");
    EXPECT_TRUE(names.IsTaken(Folder(), "moved"));
    EXPECT_FALSE(names.IsTaken(Folder(), "item3"));
    // Removed by another program after the list was read.
    ASSERT_EQ(unlink((dir / "item4").c_str()), 0);
    EXPECT_FALSE(names.IsTaken(Folder(), "item4"));
}

TEST_F(FolderNamesTest, ANameMadeByAnotherProgramIsTakenOnceTheRenameFindsIt) {
    AskUntilListed();
    dir.WriteFile("late", "x");
    // The list lags: the caller's rename, which never replaces, finds the name
    // taken and says so.
    EXPECT_FALSE(names.IsTaken(Folder(), "late"));
    names.Taken(Folder(), "late");
    EXPECT_TRUE(names.IsTaken(Folder(), "late"));
}

TEST_F(FolderNamesTest, AFolderThatCouldNotBeReadIsAskedNameByName) {
    const std::string later = dir / "later/";
    for (int i = 0; i < FolderNames::kLookupsBeforeList * 2; ++i) {
        EXPECT_FALSE(names.IsTaken(later, "a"));
    }
    ASSERT_EQ(mkdir((dir / "later").c_str(), 0700), 0);
    dir.WriteFile("later/a", "x");
    EXPECT_TRUE(names.IsTaken(later, "a"));
}

} // namespace
} // namespace sorakin::test
