// SPDX-License-Identifier: GPL-2.0-or-later
// The first start in a new start folder writes the replacement tables; a
// table that cannot be written is reported, and the command does not end as
// a success. The start folder and the files the program makes in it are
// private to the user; a folder that was there keeps its mode.

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "support/CliFixture.h"
#include "text/CReplaceTable.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

// Files this process and its children write stop at `bytes` (writes past it
// fail with EFBIG instead of ending the writer), until the scope ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

TEST(FirstStart, AFileNameTableThatCannotBeWrittenIsReported) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    CliRun run;
    {
        // The empty tables fit, the file-name table does not. The output goes
        // to a terminal, which has no size to limit.
        const FileSizeLimit limit(40);
        ASSERT_TRUE(limit.Set());
        run = RunCliOnTerminal({"--start-folder=" + fx.StartFolder(), "convert", "--dry-run", "--no-tags", file}, "",
                               false, fx.Launch());
    }
    EXPECT_EQ(run.exitCode, cli::kExitNotDone) << run.out << run.err;
    const std::string table = fx.StartFolder() + "/ConvFilename.txt";
    EXPECT_NE(run.out.find("[◆エラー]置換テーブルの書き込み失敗 : " + table + " ("), std::string::npos) << run.out;
    // Not there at all, and no part of it anywhere in the start folder.
    EXPECT_FALSE(fs::exists(table));
    for (const auto& entry : fs::directory_iterator(fx.StartFolder())) {
        EXPECT_EQ(entry.path().filename().string().find("ConvFilename"), std::string::npos) << entry.path();
    }

    // Without the limit the next start writes it whole, and the command succeeds.
    const CliRun again = fx.Run({"convert", "--dry-run", "--no-tags", file});
    EXPECT_EQ(again.exitCode, cli::kExitOk) << again.out << again.err;
    EXPECT_EQ(again.out.find("置換テーブル"), std::string::npos) << again.out;
    EXPECT_EQ(fs::file_size(table), std::string(text::CReplaceTable::kFilenameDefault).size() + 1);
}

unsigned ModeOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(FirstStart, MakesTheStartFolderAndItsFilesPrivate) {
    struct Case {
        const char* name;
        bool startFolderExists; // made beforehand with mode 0755
    };
    for (const Case& c : {Case{"a new start folder", false}, Case{"an existing start folder", true}}) {
        SCOPED_TRACE(c.name);
        CliFixture fx;
        const std::string above = fx.MakeFile("unused", "") + "-data/deeper";
        const std::string start = above + "/sorakin";
        if (c.startFolderExists) {
            fs::create_directories(start);
            ASSERT_EQ(chmod(start.c_str(), 0755), 0);
        }
        const std::string file = fx.MakeFile("漢字.txt", "x");
        const CliRun run =
            RunCliProcess({"--start-folder=" + start, "convert", "--yes", "--no-tags", file}, fx.Launch());
        ASSERT_EQ(run.exitCode, cli::kExitOk) << run.out << run.err;
        ASSERT_TRUE(fs::is_regular_file(start + "/sorakin.log"));
        EXPECT_EQ(ModeOf(start), c.startFolderExists ? 0755u : 0700u);
        if (!c.startFolderExists) {
            EXPECT_EQ(ModeOf(above), 0700u);
        }
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(start)) {
            if (entry.is_directory()) {
                EXPECT_EQ(ModeOf(entry.path()), 0700u) << entry.path();
            } else if (entry.is_regular_file() && !entry.is_symlink()) {
                EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
                ++files;
            }
        }
        // The log and the three tables at least.
        EXPECT_GE(files, 4u);
    }
}

} // namespace
} // namespace sorakin::test
