// SPDX-License-Identifier: GPL-2.0-or-later
// convert --recursive through the built sorakin-cli: the dry run foretells
// every rename the job then makes, inside folders too, and one restore gives
// the whole tree back.

#include <filesystem>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

// The renames a run printed, in order: "<path> -> <new name>".
std::vector<std::string> Renames(const std::string& out) {
    std::vector<std::string> renames;
    std::istringstream lines(out);
    std::string line;
    std::string header;
    while (std::getline(lines, line)) {
        if (line.rfind("[変換]", 0) == 0) {
            header = line.substr(std::string("[変換]").size());
        } else if (line.rfind("\t名前：", 0) == 0) {
            const auto arrow = line.find(" -> ");
            if (arrow != std::string::npos) {
                renames.push_back(header + " -> " + line.substr(arrow + 4));
            }
        }
    }
    return renames;
}

class RecursiveConvert : public testing::Test {
protected:
    void SetUp() override {
        // Clashes at each level: the two kana spellings of "kanji", and a file
        // holding the name the inner folder converts to.
        fx.MakeFolder("日本語フォルダ");
        fx.MakeFolder("nihongo foruda");
        fx.MakeFile("日本語フォルダ/かんじ.txt", "1");
        fx.MakeFile("日本語フォルダ/カンジ.txt", "2");
        fx.MakeFolder("日本語フォルダ/日本語フォルダ");
        fx.MakeFile("日本語フォルダ/nihongo foruda", "3");
        fx.MakeFile("日本語フォルダ/日本語フォルダ/漢字.txt", "4");
        fx.MakeFile("日本語フォルダ/日本語フォルダ/かんじ.txt", "5");
        fx.MakeFile("日本語フォルダ/.かくし.txt", "hidden");
        m_before = Snapshot(fx.Work());
    }

    CliFixture fx;
    FolderSnapshot m_before;
};

TEST_F(RecursiveConvert, DryRunForetellsEveryRenameAndRestoreUndoesTheTree) {
    const std::string folder = fx.WorkPath("日本語フォルダ");
    const CliRun preview = fx.Run({"convert", "--dry-run", "--recursive", "--no-tags", folder});
    ASSERT_EQ(preview.exitCode, 0) << preview.out << preview.err;
    EXPECT_EQ(Snapshot(fx.Work()), m_before);
    const std::vector<std::string> foretold = Renames(preview.out);
    const std::string inner = folder + "/日本語フォルダ";
    // Each folder's entries in byte order, the inner folder after what it holds.
    EXPECT_EQ(foretold, (std::vector<std::string>{
                            folder + "/かんじ.txt -> kanji.txt",
                            folder + "/カンジ.txt -> kanji(2).txt",
                            inner + "/かんじ.txt -> kanji.txt",
                            inner + "/漢字.txt -> kanji(2).txt",
                            inner + " -> nihongo foruda(2)",
                            folder + " -> nihongo foruda(2)",
                        }));

    const CliRun job = fx.Run({"convert", "--yes", "--recursive", "--no-tags", folder});
    ASSERT_EQ(job.exitCode, 0) << job.out << job.err;
    EXPECT_EQ(Renames(job.out), foretold);
    const FolderSnapshot after = Snapshot(fx.Work());
    EXPECT_EQ(after.at("nihongo foruda(2)/nihongo foruda(2)/kanji(2).txt"), "4");
    EXPECT_EQ(after.at("nihongo foruda(2)/.かくし.txt"), "hidden");

    const CliRun restore = fx.Run({"restore", "--yes"});
    ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
    EXPECT_EQ(Snapshot(fx.Work()), m_before);
    EXPECT_EQ(fx.Run({"log"}).out, "The log holds no conversion.\n");
}

TEST_F(RecursiveConvert, WithoutTheOptionTheFolderIsOneItem) {
    const std::string folder = fx.WorkPath("日本語フォルダ");
    const CliRun preview = fx.Run({"convert", "--dry-run", "--no-tags", folder});
    EXPECT_EQ(Renames(preview.out), (std::vector<std::string>{folder + " -> nihongo foruda(2)"}));
}

} // namespace
} // namespace sorakin::test
