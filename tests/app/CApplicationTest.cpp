// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the process-wide record: settings, log, tag library and tables.

#include "app/CApplication.h"

#include "support/AppFixture.h"

namespace sorakin::test {
namespace {

// Builds the application record over a temporary start folder and checks what construction leaves
// in its settings, log, tag library state and replacement tables, then how jobs are claimed. The
// folder, the fake interface and the message object are declared before the application, so they
// are destroyed after it. A claim taken with ClaimJob() holds until ReleaseJob(), and it also
// shuts out a second application on the same folder.
TEST(ApplicationStart, LoadsEverythingFromTheStartFolder) {
    TempDir dir;
    dir.WriteFile("sorakin.ini", "[main]\nConvOption=2\nLeft=33\n");
    dir.WriteFile("sorakin.log", "[info]\nnIndex=4\n[data]\nNo4-Count=1\nNo4-Date=2026年1月1日0時0分0秒\n"
                                 "No4-0-Path=/w/a\nNo4-0-Type=FILE\nNo4-0-Data=b\n");
    FakeUserInterface ui;
    RecordingPage page;
    messages::CBaseDebug messages(&page);
    app::CApplication app(dir.Path(), ui, messages, kNoTagLibrary);

    EXPECT_EQ(app.startFolder, dir.Path());
    EXPECT_EQ(app.settings.convOption, 2);
    EXPECT_EQ(app.settings.mainLeft, 33);
    EXPECT_EQ(app.restoreLog.Index(), 4);
    EXPECT_EQ(app.restoreLog.Path(), dir.Path() + "/sorakin.log");
    EXPECT_FALSE(app.tagLibrary.IsLoaded());
    // A tag library that cannot be loaded costs one message and does not stop construction.
    // Comparing the whole vector also shows that nothing else was reported.
    EXPECT_EQ(page.lines, (std::vector<std::string>{"[◆エラー]mp3infp.dllの読み込みに失敗しました"}));

    EXPECT_EQ(dir.ReadFile("ConvBefore.txt"), "");
    EXPECT_EQ(dir.ReadFile("ConvAfter.txt"), "");
    EXPECT_EQ(dir.ReadFile("ConvFilename.txt"), std::string(text::CReplaceTable::kFilenameDefault) + "\n");
    EXPECT_EQ(app.filenameTable.Keys().size(), 9u);
    EXPECT_FALSE(app.IsJobClaimed());
}

TEST(ApplicationStart, AcceptsTheTagLibraryItIsGiven) {
    TempDir dir;
    FakeUserInterface ui;
    RecordingPage page;
    messages::CBaseDebug messages(&page);
    app::CApplication app(dir.Path(), ui, messages, FAKE_MP3INFP_PATH);
    EXPECT_TRUE(app.tagLibrary.IsLoaded());
    EXPECT_TRUE(page.lines.empty());
}

TEST(ApplicationStart, OneJobAtATime) {
    TempDir dir;
    FakeUserInterface ui;
    messages::CBaseDebug messages;
    app::CApplication app(dir.Path(), ui, messages, kNoTagLibrary);
    EXPECT_EQ(app.ClaimJob(), jobs::JobClaim::Claimed);
    // A second claim on the same object is refused too, so ClaimJob() does not nest.
    EXPECT_NE(app.ClaimJob(), jobs::JobClaim::Claimed);
    app.ReleaseJob();
    EXPECT_EQ(app.ClaimJob(), jobs::JobClaim::Claimed);
}

TEST(ApplicationStart, TwoProgramsOnOneStartFolderNeverRunJobsAtOnce) {
    TempDir dir;
    FakeUserInterface ui;
    messages::CBaseDebug messages;
    app::CApplication first(dir.Path(), ui, messages, kNoTagLibrary);
    app::CApplication second(dir.Path(), ui, messages, kNoTagLibrary);

    EXPECT_EQ(first.ClaimJob(), app::CApplication::JobClaim::Claimed);
    EXPECT_EQ(second.ClaimJob(), app::CApplication::JobClaim::OtherProgram);
    // The refused side must not count itself as the holder.
    EXPECT_FALSE(second.IsJobClaimed());
    first.ReleaseJob();
    EXPECT_EQ(second.ClaimJob(), app::CApplication::JobClaim::Claimed);
    // The roles are now swapped, so the claim follows whoever took it last, not who started first.
    EXPECT_EQ(first.ClaimJob(), app::CApplication::JobClaim::OtherProgram);
}

} // namespace
} // namespace sorakin::test
