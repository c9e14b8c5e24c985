// SPDX-License-Identifier: GPL-2.0-or-later
// A dropped folder converted with everything inside it: deepest items first,
// one log entry for the whole tree, links renamed and not followed, other file
// systems and hidden items left alone, and the plan the preview and the dry
// run show equal to what the job then does.

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "conversion/ConversionPlan.h"
#include "jobs/ConversionJob.h"
#include "jobs/RestoreJob.h"

#include "support/AppFixture.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

// Relative path -> "<folder>", "<link>target" or the file's bytes; links are
// not followed.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(folder).string();
        if (it->path().filename() == "calls.log") {
            continue; // the fake tag library's record of its calls
        }
        if (it->is_symlink()) {
            tree[relative] = "<link>" + fs::read_symlink(it->path()).string();
        } else if (it->is_directory()) {
            tree[relative] = "<folder>";
        } else {
            std::ifstream in(it->path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            tree[relative] = bytes.str();
        }
    }
    return tree;
}

class TreeJobTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir.WriteFile("ConvBefore.txt", "TITLE=title\n");
        StartApp(FAKE_MP3INFP_PATH);
        app->options.convertSubFolders = true;
        app->options.convertTags = true;
    }

    // Three levels, each with a name that the conversion of its neighbour
    // takes (":" becomes "(colon)"), a music file with a tag to convert and a
    // hidden file.
    void MakeClashingTree() {
        MakeFolder("t:0");
        MakeFolder("t(colon)0");
        MakeFile("t:0/f:1", "level one");
        MakeFile("t:0/f(colon)1", "taken one");
        MakeFolder("t:0/s:1");
        MakeFolder("t:0/s(colon)1");
        MakeFile("t:0/s:1/f:2", "level two");
        MakeFile("t:0/s:1/f(colon)2", "taken two");
        MakeFolder("t:0/s:1/s:2");
        MakeFile("t:0/s:1/s(colon)2", "a file with the folder's new name");
        MakeFile("t:0/s:1/s:2/f:3", "level three");
        MakeFile("t:0/s:1/s:2/f(colon)3", "taken three");
        MakeFile("t:0/s:1/s:2/TITLE.ogg", FakeMusic(7, {{"INAM", "TITLE"}}));
        MakeFile("t:0/s:1/s:2/.h:3", "hidden");
    }

    std::vector<restore::CRestoreLog::Record> EntryRecords() {
        const restore::CRestoreLog::Entry entry = app->restoreLog.NewestEntry();
        std::vector<restore::CRestoreLog::Record> records;
        for (int i = 0; i < entry.count; ++i) {
            records.push_back(app->restoreLog.ReadRecord(entry.number, i));
        }
        return records;
    }
};

TEST_F(TreeJobTest, ClashesAtEveryLevelAreConvertedAndOneRestoreGivesTheTreeBack) {
    MakeClashingTree();
    const auto before = TreeOf(WorkFolder());

    const jobs::JobOutcome outcome = DropWorker(app->Job(), {Work("t:0")});
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(outcome.failedItems, 0);
    const auto after = TreeOf(WorkFolder());
    const std::map<std::string, std::string> expected{
        {"t(colon)0(2)/f(colon)1(2)", "level one"},
        {"t(colon)0(2)/f(colon)1", "taken one"},
        {"t(colon)0(2)/s(colon)1(2)/f(colon)2(2)", "level two"},
        {"t(colon)0(2)/s(colon)1(2)/s(colon)2", "a file with the folder's new name"},
        {"t(colon)0(2)/s(colon)1(2)/s(colon)2(2)/f(colon)3(2)", "level three"},
        {"t(colon)0(2)/s(colon)1(2)/s(colon)2(2)/.h:3", "hidden"},
        {"t(colon)0(2)/s(colon)1", "<folder>"},
        {"t(colon)0", "<folder>"},
    };
    for (const auto& [path, content] : expected) {
        ASSERT_TRUE(after.contains(path)) << path;
        EXPECT_EQ(after.at(path), content) << path;
    }
    const std::string music = "t(colon)0(2)/s(colon)1(2)/s(colon)2(2)/title.ogg";
    ASSERT_TRUE(after.contains(music));
    EXPECT_NE(after.at(music).find("INAM=title"), std::string::npos) << after.at(music);

    // One entry; every folder's record after those of everything inside it.
    EXPECT_EQ(LogValue("nIndex"), "1");
    const auto records = EntryRecords();
    ASSERT_EQ(records.size(), 8u); // 7 renames and one tag
    for (std::size_t i = 0; i < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            EXPECT_NE(records[j].path.rfind(records[i].path + "/", 0), 0u)
                << records[j].path << " recorded after its folder " << records[i].path;
        }
    }
    // 12 items (the hidden file is not one), numbered against the whole tree.
    ASSERT_EQ(ui.statusTexts.size(), 13u);
    EXPECT_EQ(ui.statusTexts.front(), "処理中( 1 / 12 )...");
    EXPECT_EQ(ui.statusTexts[11], "処理中( 12 / 12 )...");
    EXPECT_EQ(ui.statusTexts.back(), "完了");

    const jobs::RestoreOutcome restored = RestoreThreadProc(app->Job());
    EXPECT_EQ(restored.failedRecords, 0);
    EXPECT_EQ(TreeOf(WorkFolder()), before);
    EXPECT_FALSE(app->restoreLog.HasEntry());
}

TEST_F(TreeJobTest, WithTheOptionOffAFolderIsStillOneItem) {
    MakeFolder("t:0");
    MakeFile("t:0/f:1");
    app->options.convertSubFolders = false;
    DropWorker(app->Job(), {Work("t:0")});
    EXPECT_EQ(TreeOf(WorkFolder()),
              (std::map<std::string, std::string>{{"t(colon)0", "<folder>"}, {"t(colon)0/f:1", "content"}}));
    EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"処理中( 1 / 1 )...", "完了"}));
}

TEST_F(TreeJobTest, LinksAreRenamedAndNeverFollowed) {
    // Outside the dropped folder: a folder and a music file the links point to.
    MakeFolder("outside");
    MakeFile("outside/o:1", "outside");
    MakeFile("outside/TITLE.ogg", FakeMusic(7, {{"INAM", "TITLE"}}));
    MakeFolder("t:0");
    fs::create_directory_symlink(Work("outside"), Work("t:0/l:1"));
    fs::create_symlink(Work("outside/TITLE.ogg"), Work("t:0/m:1"));
    const auto outsideBefore = TreeOf(Work("outside"));
    const auto before = TreeOf(WorkFolder());

    DropWorker(app->Job(), {Work("t:0")});
    EXPECT_EQ(TreeOf(Work("outside")), outsideBefore);
    const auto after = TreeOf(Work("t(colon)0"));
    EXPECT_EQ(after, (std::map<std::string, std::string>{{"l(colon)1", "<link>" + Work("outside")},
                                                         {"m(colon)1", "<link>" + Work("outside/TITLE.ogg")}}));
    RestoreThreadProc(app->Job());
    EXPECT_EQ(TreeOf(WorkFolder()), before);
}

TEST_F(TreeJobTest, AnotherFileSystemMountedInsideIsNotEntered) {
    MakeFolder("t:0");
    MakeFolder("t:0/mnt:1");
    MakeFile("t:0/f:1");
    // A mount of our own, seen by this test process alone.
    if (unshare(CLONE_NEWNS) != 0) {
        GTEST_SKIP() << "no mount namespace for the test (unshare: " << std::strerror(errno) << ")";
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("sorakin-test", Work("t:0/mnt:1").c_str(), "tmpfs", 0, nullptr) != 0) {
        GTEST_SKIP() << "no tmpfs mount for the test (mount: " << std::strerror(errno) << ")";
    }
    MakeFile("t:0/mnt:1/inner:2", "on the other file system");

    DropWorker(app->Job(), {Work("t:0")});
    const auto after = TreeOf(WorkFolder());
    umount2(Work("t(colon)0/mnt:1").c_str(), MNT_DETACH);
    EXPECT_TRUE(after.contains("t(colon)0/f(colon)1"));
    // Neither the mount point nor anything on it is renamed.
    ASSERT_TRUE(after.contains("t(colon)0/mnt:1/inner:2"));
    EXPECT_EQ(after.at("t(colon)0/mnt:1"), "<folder>");
    EXPECT_EQ(after.at("t(colon)0/mnt:1/inner:2"), "on the other file system");
}

TEST_F(TreeJobTest, ThePlanForetellsEveryRecordOfTheJob) {
    MakeClashingTree();
    // A second given path whose new name the tree's own items compete for.
    MakeFile("t:0(2)");
    std::vector<restore::CRestoreLog::Record> planned;
    const std::vector<std::string> paths{Work("t:0"), Work("t:0(2)")};
    const conversion::PlanSummary summary = PlanConversion(app->Job(), paths, [&](conversion::PlannedItem&& item) {
        const std::string path = item.folder + item.oldName;
        for (const conversion::PlannedTag& tag : item.tags) {
            planned.push_back(restore::CRestoreLog::Record{path, tag.field, tag.oldValue, {}});
        }
        if (item.kind == conversion::PlanKind::Rename) {
            planned.push_back(restore::CRestoreLog::Record{path, restore::CRestoreLog::kRenameType, item.newName, {}});
        }
        return true;
    });
    EXPECT_EQ(summary.items, 13u);
    EXPECT_EQ(summary.refused, 0u);

    DropWorker(app->Job(), paths);
    const auto records = EntryRecords();
    ASSERT_EQ(records.size(), planned.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].path, planned[i].path) << i;
        EXPECT_EQ(records[i].type, planned[i].type) << i;
        EXPECT_EQ(records[i].data, planned[i].data) << i;
    }
    // The given file found its new name taken by the tree's folder.
    EXPECT_TRUE(WorkExists("t(colon)0(2)(2)"));
}

} // namespace
} // namespace sorakin::test
