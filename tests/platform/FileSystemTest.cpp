// SPDX-License-Identifier: GPL-2.0-or-later
// Files, folders and renames that never replace anything.

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/FileSystemFallback.h"
#include "support/DeepFolder.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;
using platform::RenameResult;

using RenameFunction = std::function<RenameResult(const std::string&, const std::string&, int*)>;

// One implementation of the rename under test. Those in the table below run through the same
// cases, so they must agree on the result, the errno and what is left on disk.
struct RenameWay {
    const char* name;
    RenameFunction rename;
    // Where this is false, the loops skip the cases whose source is a folder.
    bool handlesFolders;
};

const RenameWay kRenameWays[] = {
    {"renameat2", platform::RenameNoReplace, true},
    {"fallback", platform::detail::RenameNoReplaceFallback, true},
    {"placeholder", platform::detail::RenameFileViaPlaceholder, false},
};

// One starting situation and its outcome, run in a fresh folder for each way of renaming.
struct RenameCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*setup)(const TempDir& dir); // "from" and "to" are the names used
    bool sourceIsFolder;
    RenameResult expected;
    int expectedError; // errno for a failure, 0 otherwise
};

void MakeSource(const TempDir& d) {
    d.WriteFile("from", "source");
}
// The file inside shows that a folder's content moves along with it.
void MakeSourceFolder(const TempDir& d) {
    fs::create_directory(d / "from");
    d.WriteFile("from/inside", "inner");
}

// clang-format off
const RenameCase kRenameCases[] = {
    {"file to a free name", MakeSource, false, RenameResult::Ok, 0},
    {"file onto a file", [](const TempDir& d) { MakeSource(d); d.WriteFile("to", "target"); }, false,
     RenameResult::TargetExists, EEXIST},
    {"file onto a folder", [](const TempDir& d) { MakeSource(d); fs::create_directory(d / "to"); }, false,
     RenameResult::TargetExists, EEXIST},
    {"file onto a dangling link", [](const TempDir& d) { MakeSource(d); fs::create_symlink(d / "nowhere", d / "to"); },
     false, RenameResult::TargetExists, EEXIST},
    {"link itself is moved", [](const TempDir& d) { fs::create_symlink(d / "nowhere", d / "from"); }, false,
     RenameResult::Ok, 0},
    {"folder to a free name", MakeSourceFolder, true, RenameResult::Ok, 0},
    {"folder onto an empty folder", [](const TempDir& d) { MakeSourceFolder(d); fs::create_directory(d / "to"); },
     true, RenameResult::TargetExists, EEXIST},
    {"folder onto a file", [](const TempDir& d) { MakeSourceFolder(d); d.WriteFile("to", "target"); }, true,
     RenameResult::TargetExists, EEXIST},
    {"missing source", [](const TempDir&) {}, false, RenameResult::Failed, ENOENT},
};
// clang-format on

// What the folder holds, as name and content (or link target, or "<dir>").
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
    std::map<std::string, std::string> files;
    // The iterator lists links to folders but does not descend into them, so nothing outside the
    // folder gets into the map.
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        std::string name = fs::relative(entry.path(), dir.Path()).string();
        // Links must be asked for first: is_directory follows a link, and a dangling one has no
        // content to read.
        if (entry.is_symlink()) {
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            files[name] = "<dir>";
        } else {
            files[name] = dir.ReadFile(name);
        }
    }
    return files;
}

// Compares the whole folder before and after each rename, so a lost target, a half-made move or a
// leftover file shows up as well as a wrong result.
TEST(FileSystemTest, RenameNeverReplaces) {
    for (const RenameWay& way : kRenameWays) {
        for (const RenameCase& c : kRenameCases) {
            if (c.sourceIsFolder && !way.handlesFolders) {
                continue;
            }
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            TempDir dir;
            c.setup(dir);
            auto before = Snapshot(dir);
            // Starts at 0, the value also expected after a success, so a way that reports an error
            // along with Ok fails here.
            int error = 0;
            EXPECT_EQ(way.rename(dir / "from", dir / "to", &error), c.expected);
            EXPECT_EQ(error, c.expectedError);
            auto after = Snapshot(dir);
            // A refused or failed rename must leave everything as it was, with no helper file
            // behind.
            if (c.expected != RenameResult::Ok) {
                EXPECT_EQ(after, before);
                continue;
            }
            // Everything under "from" is now under "to", nothing else changed.
            std::map<std::string, std::string> moved;
            // Builds the expected content from the old one. rfind with position 0 only tests the
            // start of the name, so "from/inside" becomes "to" + "/inside", and names that do not
            // start with "from" stay.
            for (const auto& [name, content] : before) {
                moved[name.rfind("from", 0) == 0 ? "to" + name.substr(4) : name] = content;
            }
            EXPECT_EQ(after, moved);
        }
    }
}

TEST(FileSystemTest, RenameKeepsAHardLinkedTargetApart) {
    // "to" being another name of the same file still counts as taken.
    TempDir dir;
    dir.WriteFile("from", "x");
    // POSIX rename does nothing and reports success when both names are links to the same file. A
    // way resting on that alone would answer Ok with "from" still there.
    ASSERT_EQ(link((dir / "from").c_str(), (dir / "to").c_str()), 0);
    EXPECT_EQ(platform::RenameNoReplace(dir / "from", dir / "to"), RenameResult::TargetExists);
    // The null pointer shows that a caller who does not want the errno may leave it out.
    EXPECT_EQ(platform::detail::RenameNoReplaceFallback(dir / "from", dir / "to", nullptr), RenameResult::TargetExists);
    EXPECT_TRUE(dir.Exists("from"));
}

// A kanji of three bytes in UTF-8, for names measured in bytes.
const std::string kKanji = "\xe6\x9b\xb2";

// Gives an empty string when times is zero or less.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The limit is 255 bytes, not characters: 85 kanji of three bytes make 255 and still fit, while 86
// make 258 and do not.
TEST(FileSystemTest, NameTooLongCountsBytes) {
    struct Case {
        const char* name;
        std::string fileName;
        bool tooLong;
    };
    const Case kCases[] = {
        {"empty", "", false},
        {"255 ASCII bytes", std::string(255, 'a'), false},
        {"256 ASCII bytes", std::string(256, 'a'), true},
        {"85 kanji, 255 bytes", Repeat(kKanji, 85), false},
        {"86 kanji, 258 bytes", Repeat(kKanji, 86), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::IsNameTooLong(c.fileName), c.tooLong);
    }
}

TEST(FileSystemTest, RenameToANameTooLongKeepsTheOldName) {
    // The kernel's ENAMETOOLONG must come through every way unchanged, and a name
    // of exactly NAME_MAX bytes must still work.
    struct Case {
        const char* name;
        std::string newName;
        // Chooses the source that is set up, and skips the ways that do not take folders.
        bool sourceIsFolder;
        RenameResult expected;
        int expectedError;
    };
    const Case kCases[] = {
        {"file, 256 bytes", std::string(256, 'x'), false, RenameResult::Failed, ENAMETOOLONG},
        {"file, 86 kanji", Repeat(kKanji, 86), false, RenameResult::Failed, ENAMETOOLONG},
        {"folder, 256 bytes", std::string(256, 'x'), true, RenameResult::Failed, ENAMETOOLONG},
        {"file, 255 bytes", std::string(255, 'x'), false, RenameResult::Ok, 0},
        {"folder, 85 kanji", Repeat(kKanji, 85), true, RenameResult::Ok, 0},
    };
    for (const RenameWay& way : kRenameWays) {
        for (const Case& c : kCases) {
            if (c.sourceIsFolder && !way.handlesFolders) {
                continue;
            }
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            TempDir dir;
            // Both branches return void, so the conditional serves as a plain statement.
            c.sourceIsFolder ? MakeSourceFolder(dir) : MakeSource(dir);
            int error = 0;
            EXPECT_EQ(way.rename(dir / "from", dir / c.newName, &error), c.expected);
            EXPECT_EQ(error, c.expectedError);
            // The single entry is the new name after a success and "from" after a failure;
            // anything else left at the top of the folder fails the comparison too.
            EXPECT_EQ(dir.List(), std::vector<std::string>{c.expected == RenameResult::Ok ? c.newName : "from"});
        }
    }
}

// Makes the link relative to an open folder, as the full path would be too long for the kernel.
// The target is stored as given and need not exist. A failure throws, because the setup functions
// have no result to report it with.
void LinkAt(int folder, const std::string& name, const std::string& target) {
    if (symlinkat(target.c_str(), folder, name.c_str()) != 0) {
        throw std::runtime_error("symlinkat failed: " + std::to_string(errno));
    }
}

// Runs the ways of renaming where the full path exceeds what the kernel takes in one call. Setup
// and checking go through folder descriptors, so only the rename itself is handed the long path.
TEST(FileSystemTest, RenameBelowAPathLongerThanPathMax) {
    struct Case {
        const char* name;
        // Gets a descriptor, not a path, because no call could take the path as a whole.
        void (*setup)(int folder); // the case's folder in the deep chain
        std::string from, to;      // below that folder
        RenameResult expected;
        int expectedError;
        // Written out in full for each case, in the form SnapshotAt gives: "<dir>" for a folder,
        // "-> target" for a link, otherwise the content.
        std::map<std::string, std::string> after; // the case folder's content
        // The default lets the rows with a file as source leave this out.
        bool sourceIsFolder = false;
    };
    // Shared by several rows; it captures nothing and so converts to the setup pointer.
    auto fileInA = [](int f) {
        MakeFolderAt(f, "a");
        WriteFileAt(f, "a/from", "source");
    };
    // clang-format off
    const Case kCases[] = {
        {"file to a free name", fileInA, "a/from", "a/to", RenameResult::Ok, 0,
         {{"a", "<dir>"}, {"a/to", "source"}}},
        {"file onto a file", [](int f) { MakeFolderAt(f, "a"); WriteFileAt(f, "a/from", "source");
                                         WriteFileAt(f, "a/to", "target"); },
         "a/from", "a/to", RenameResult::TargetExists, EEXIST,
         {{"a", "<dir>"}, {"a/from", "source"}, {"a/to", "target"}}},
        {"file onto a dangling link", [](int f) { MakeFolderAt(f, "a"); WriteFileAt(f, "a/from", "source");
                                                  LinkAt(f, "a/to", "nowhere"); },
         "a/from", "a/to", RenameResult::TargetExists, EEXIST,
         {{"a", "<dir>"}, {"a/from", "source"}, {"a/to", "-> nowhere"}}},
        {"folder to a free name", [](int f) { MakeFolderAt(f, "a"); MakeFolderAt(f, "a/from");
                                              WriteFileAt(f, "a/from/inside", "inner"); },
         "a/from", "a/to", RenameResult::Ok, 0,
         {{"a", "<dir>"}, {"a/to", "<dir>"}, {"a/to/inside", "inner"}}, true},
        {"into another folder", [](int f) { MakeFolderAt(f, "a"); MakeFolderAt(f, "b"); WriteFileAt(f, "a/from", "source"); },
         "a/from", "b/to", RenameResult::Ok, 0,
         {{"a", "<dir>"}, {"b", "<dir>"}, {"b/to", "source"}}},
        {"a path with .. in it", fileInA, "a/../a/from", "a/to", RenameResult::Ok, 0,
         {{"a", "<dir>"}, {"a/to", "source"}}},
        {"new name too long", fileInA, "a/from", "a/" + std::string(256, 'x'), RenameResult::Failed, ENAMETOOLONG,
         {{"a", "<dir>"}, {"a/from", "source"}}},
        {"missing source", fileInA, "a/gone", "a/to", RenameResult::Failed, ENOENT,
         {{"a", "<dir>"}, {"a/from", "source"}}},
        {"missing target folder", fileInA, "a/from", "c/to", RenameResult::Failed, ENOENT,
         {{"a", "<dir>"}, {"a/from", "source"}}},
    };
    // clang-format on
    // One deep chain for all, a fresh folder at its bottom for each case.
    TempDir dir;
    DeepFolder deep(dir.Path());
    // Counts on across the ways and is not reset, since they all share the one chain and a
    // repeated number would meet the folder of an earlier case.
    int caseNumber = 0;
    for (const RenameWay& way : kRenameWays) {
        for (const Case& c : kCases) {
            if (c.sourceIsFolder && !way.handlesFolders) {
                continue;
            }
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            // Raised before use, so the first folder is "1".
            const std::string caseFolder = std::to_string(++caseNumber);
            MakeFolderAt(deep.Fd(), caseFolder);
            // Stays open for the whole case: the setup writes through it and the snapshot at the
            // end reads through it.
            ScopedFd folder = OpenFolderAt(deep.Fd(), caseFolder);
            c.setup(folder.Get());
            // Ends in a slash so that the names of the case can simply be appended.
            const std::string base = deep / caseFolder + "/";
            // The whole path really is too long for the kernel.
            struct stat status;
            int statResult = lstat((base + c.from).c_str(), &status);
            // Saved at once, before the assertion macros can run anything that changes errno.
            int statError = errno;
            // Without this check a chain that came out too short would let ordinary renames pass,
            // and the test would prove nothing about long paths.
            ASSERT_NE(statResult, 0);
            ASSERT_EQ(statError, ENAMETOOLONG);
            int error = 0;
            EXPECT_EQ(way.rename(base + c.from, base + c.to, &error), c.expected);
            EXPECT_EQ(error, c.expectedError);
            // Read through the descriptor, again because the path cannot be used.
            EXPECT_EQ(SnapshotAt(folder.Get()), c.after);
        }
    }
}

// The tests for kind and existence must answer for a path beyond PATH_MAX as they do for a short
// one.
TEST(FileSystemTest, PathTestsBelowAPathLongerThanPathMax) {
    TempDir dir;
    DeepFolder deep(dir.Path());
    int f = deep.Fd();
    WriteFileAt(f, "file", "x");
    WriteFileAt(f, "read-only", "x");
    // Sets the mode exactly, whatever the umask is; 0444 leaves no write bit for anyone.
    ASSERT_EQ(fchmodat(f, "read-only", 0444, 0), 0);
    MakeFolderAt(f, "folder");
    LinkAt(f, "folder-link", "folder");
    LinkAt(f, "dangling", "nowhere");
    // A FIFO stands for the special files here, as it can be made without privileges.
    ASSERT_EQ(mkfifoat(f, "fifo", 0600), 0);
    struct Case {
        const char* name;
        bool exists, isDirectory, isSpecial, isReadOnly;
    };
    // A dangling link exists, because the name is taken, yet it is no folder. A link to a folder
    // counts as a folder. "folder-link/../file" goes through the link to the folder's parent,
    // where "file" lies. A path below a plain file does not exist, and a missing name is not
    // read-only.
    const Case kCases[] = {
        {"file", true, false, false, false},           {"read-only", true, false, false, true},
        {"folder", true, true, false, false},          {"folder-link", true, true, false, false},
        {"dangling", true, false, false, false},       {"fifo", true, false, true, false},
        {"missing", false, false, false, false},       {"file/below-a-file", false, false, false, false},
        {"folder/../file", true, false, false, false}, {"folder-link/../file", true, false, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = deep / c.name;
        // Makes sure that each path is long enough to be past the kernel's limit.
        ASSERT_GT(path.size(), static_cast<std::size_t>(PATH_MAX));
        EXPECT_EQ(platform::PathExists(path), c.exists);
        EXPECT_EQ(platform::IsDirectory(path), c.isDirectory);
        EXPECT_EQ(platform::IsSpecialFile(path), c.isSpecial);
        EXPECT_EQ(platform::IsReadOnlyFile(path), c.isReadOnly);
    }
}

TEST(FileSystemTest, PathTests) {
    TempDir dir;
    dir.WriteFile("file", "x");
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "folder", dir / "folder-link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Shows that the test for special files follows a link to what it points at.
    fs::create_symlink(dir / "fifo", dir / "fifo-link");
    struct Case {
        const char* name;
        bool exists, isDirectory, isSpecial;
    };
    const Case kCases[] = {
        {"file", true, false, false},     {"folder", true, true, false},    {"folder-link", true, true, false},
        {"dangling", true, false, false}, {"missing", false, false, false}, {"fifo", true, false, true},
        {"fifo-link", true, false, true}, {"/dev/null", true, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A name with a leading slash is used as it stands, which brings in the device /dev/null;
        // the others lie in the temporary folder.
        const std::string path = c.name[0] == '/' ? std::string(c.name) : dir / c.name;
        EXPECT_EQ(platform::PathExists(path), c.exists);
        EXPECT_EQ(platform::IsDirectory(path), c.isDirectory);
        EXPECT_EQ(platform::IsSpecialFile(path), c.isSpecial);
    }
}

// A second delete of the same file fails, as does deleting a folder, even an empty one.
TEST(FileSystemTest, DeleteFileRemovesFilesOnly) {
    TempDir dir;
    dir.WriteFile("file", "x");
    fs::create_directory(dir / "folder");
    EXPECT_TRUE(platform::DeleteFile(dir / "file"));
    EXPECT_FALSE(dir.Exists("file"));
    EXPECT_FALSE(platform::DeleteFile(dir / "file"));
    EXPECT_FALSE(platform::DeleteFile(dir / "folder"));
    EXPECT_TRUE(dir.Exists("folder"));
}

TEST(FileSystemTest, CurrentDirectory) {
    // The current directory belongs to the whole process, so it is kept here and set back at the
    // end, while the temporary folder still exists.
    std::string start = platform::GetCurrentDir();
    ASSERT_FALSE(start.empty());
    TempDir dir;
    fs::create_directory(dir / "\xe6\x9b\xb2");
    ASSERT_TRUE(platform::SetCurrentDir(dir / "\xe6\x9b\xb2"));
    // The system reports the directory with its links resolved, and the temporary folder may be
    // reached through one, so the expected path is made canonical.
    EXPECT_EQ(platform::GetCurrentDir(), fs::canonical(dir / "\xe6\x9b\xb2").string());
    // A failed change must leave the process where it was.
    EXPECT_FALSE(platform::SetCurrentDir(dir / "missing"));
    EXPECT_EQ(platform::GetCurrentDir(), fs::canonical(dir / "\xe6\x9b\xb2").string());
    ASSERT_TRUE(platform::SetCurrentDir(start));
}

TEST(FileSystemTest, ReadWholeFile) {
    TempDir dir;
    // The length is given because the text holds a zero byte, where a constructor without it would
    // stop after "a". The line ending and the byte that is no UTF-8 must come back untouched.
    std::string bytes("a\0b\r\n\xff", 6);
    // Makes the file 200006 bytes long, so that reading it is not a matter of one small buffer.
    bytes += std::string(200000, 'z');
    dir.WriteFile("data", bytes);
    EXPECT_EQ(platform::ReadWholeFile(dir / "data"), bytes);
    dir.WriteFile("empty", "");
    // An empty file is a success with no bytes, unlike a missing one or a folder, which give
    // nullopt.
    EXPECT_EQ(platform::ReadWholeFile(dir / "empty"), std::string());
    EXPECT_EQ(platform::ReadWholeFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(platform::ReadWholeFile(dir.Path()), std::nullopt);
}

TEST(FileSystemTest, WriteWholeFileReplacesTheContentOnly) {
    TempDir dir;
    // Longer than the new content, so a tail that was not cut off would show.
    dir.WriteFile("setenv.sh", "old content that is longer");
    // An unusual mode, with execute bits, that a newly made file would not have by chance.
    ASSERT_EQ(chmod((dir / "setenv.sh").c_str(), 0750), 0);
    ASSERT_TRUE(platform::WriteWholeFile(dir / "setenv.sh", "new"));
    EXPECT_EQ(dir.ReadFile("setenv.sh"), "new");
    struct stat status;
    ASSERT_EQ(stat((dir / "setenv.sh").c_str(), &status), 0);
    // The mask drops the file type bits and keeps the permissions.
    EXPECT_EQ(status.st_mode & 07777, 0750u);
    // A link stays a link; its target gets the content.
    dir.WriteFile("real", "x");
    fs::create_symlink(dir / "real", dir / "link");
    ASSERT_TRUE(platform::WriteWholeFile(dir / "link", "through the link"));
    // Replacing the link itself with a new file would leave "real" unchanged and fail here.
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(dir.ReadFile("real"), "through the link");
    // A new file, and no temporary file left anywhere.
    ASSERT_TRUE(platform::WriteWholeFile(dir / "fresh", ""));
    // The exact list fails on any additional name, temporary files included.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"fresh", "link", "real", "setenv.sh"}));
}

TEST(FileSystemTest, WriteWholeFileFailures) {
    TempDir dir;
    fs::create_directory(dir / "folder");
    // A missing parent folder is not created, and a folder in the file's place is not replaced;
    // the list shows that neither attempt left anything.
    EXPECT_FALSE(platform::WriteWholeFile(dir / "missing/file", "x"));
    EXPECT_FALSE(platform::WriteWholeFile(dir / "folder", "x"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"folder"});
}

TEST(FileSystemTest, CreateNewFileNeverOverwrites) {
    TempDir dir;
    EXPECT_TRUE(platform::CreateNewFile(dir / "ConvBefore.txt", "table"));
    EXPECT_EQ(dir.ReadFile("ConvBefore.txt"), "table");
    // The existing content must survive the refused call, which is why it is read again below.
    EXPECT_FALSE(platform::CreateNewFile(dir / "ConvBefore.txt", "other"));
    // The caller learns the reason from errno, so it is looked at directly after the call.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(dir.ReadFile("ConvBefore.txt"), "table");
    // A dangling link takes the name although nothing is behind it. Following it would create
    // "nowhere", which is checked too.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_FALSE(platform::CreateNewFile(dir / "dangling", "x"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_FALSE(dir.Exists("nowhere"));
    EXPECT_FALSE(platform::CreateNewFile(dir / "missing/file", "x"));
    EXPECT_EQ(errno, ENOENT);
    // No file of the attempts is left beside them.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"ConvBefore.txt", "dangling"}));
}

TEST(FileSystemTest, ExecutablePath) {
    std::string path = platform::GetExecutablePath();
    // Ties this test to the name of the test binary; renaming that binary breaks it.
    EXPECT_EQ(fs::path(path).filename(), "test_platform");
    EXPECT_TRUE(fs::is_regular_file(path));
    // SORAKIN_BIN_DIR has to come from the build. It is made canonical so that links on the way to
    // it do not matter.
    EXPECT_EQ(platform::GetExecutableDir(), fs::canonical(SORAKIN_BIN_DIR).string());
}

} // namespace
} // namespace sorakin::test
