// SPDX-License-Identifier: GPL-2.0-or-later
// Folders made for the program's own files are 0700, files it makes 0600;
// what was there before keeps its mode.

#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/PrivateFolder.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

// Gives the permission bits of the path itself, without following a link. A path that cannot be
// examined gives 0, which matches none of the modes expected below.
unsigned ModeOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(PrivateFolder, MakesEveryMissingFolderPrivateAndLeavesTheOthers) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "open").c_str(), 0755), 0);
    // Two levels are missing and the path ends in a slash; both must be made, each with 0700.
    ASSERT_TRUE(platform::CreatePrivateFolders(dir / "open/a/b/"));
    EXPECT_EQ(ModeOf(dir / "open"), 0755u);
    EXPECT_EQ(ModeOf(dir / "open/a"), 0700u);
    EXPECT_EQ(ModeOf(dir / "open/a/b"), 0700u);
    // Again: nothing to make is a success.
    EXPECT_TRUE(platform::CreatePrivateFolders(dir / "open/a/b"));
    // A folder that is already there is accepted without being narrowed to 0700.
    EXPECT_TRUE(platform::CreatePrivateFolders(dir / "open"));
    EXPECT_EQ(ModeOf(dir / "open"), 0755u);
}

TEST(PrivateFolder, FailsWhereAFolderCannotBe) {
    TempDir dir;
    dir.WriteFile("file", "x");
    struct Case {
        const char* name;
        std::string path;
        int error;
    };
    for (const Case& c : {Case{"a file in the place", dir / "file", ENOTDIR},
                          Case{"a file above", dir / "file/below", ENOTDIR}, Case{"an empty path", "", ENOENT}}) {
        SCOPED_TRACE(c.name);
        // Cleared each time, since the first two cases both expect ENOTDIR and a value left from
        // the first could pass for the second.
        errno = 0;
        EXPECT_FALSE(platform::CreatePrivateFolders(c.path));
        EXPECT_EQ(errno, c.error);
    }
}

TEST(PrivateFolder, NewFilesArePrivateAndReplacedOnesKeepTheirMode) {
    TempDir dir;
    ASSERT_TRUE(platform::CreateNewFile(dir / "created", "x"));
    EXPECT_EQ(ModeOf(dir / "created"), 0600u);
    ASSERT_TRUE(platform::WriteWholeFile(dir / "written", "x"));
    EXPECT_EQ(ModeOf(dir / "written"), 0600u);
    dir.WriteFile("shared", "old");
    // chmod sets the mode whatever the umask is, and 0644 differs from the 0600 of new files, so a
    // replacement with a fresh mode would show.
    ASSERT_EQ(chmod((dir / "shared").c_str(), 0644), 0);
    ASSERT_TRUE(platform::WriteWholeFile(dir / "shared", "new"));
    EXPECT_EQ(ModeOf(dir / "shared"), 0644u);
}

} // namespace
} // namespace sorakin::test
