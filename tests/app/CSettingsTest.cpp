// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin.ini: defaults, the order keys are written in, and what is left alone.

#include "app/CSettings.h"

#include <algorithm>

#include "support/AppFixture.h"

namespace sorakin::test {
namespace {

// Checks that settings survive the round trip through sorakin.ini and that saving touches no more
// of the file than it must. Each test puts a file in place or starts without one, loads it,
// changes the shared window places or conversion options, saves, and then reads the result back
// through a new settings object or as raw keys. The file on disk is the only link between one load
// and the next, so the order of saves within a test matters. Some keys are written only once their
// feature has been used, and they stay from then on.
class SettingsTest : public ::testing::Test {
protected:
    // Every call makes a new object and reads the disk again, so a value seen after Save() has
    // really passed through the file. It uses the screen as it is at the call, so a test must
    // change that first.
    app::CSettings Loaded() {
        app::CSettings settings(dir.Path());
        settings.Load(screen);
        return settings;
    }
    std::vector<IniKey> Keys() const { return ParseIni(dir.ReadFile("sorakin.ini")); }

    TempDir dir;
    app::ScreenSize screen{1920, 1080};
    // The rectangles hold left, top, width and height. Left of -1200 puts the information window
    // on a monitor to the left of the main one, so negative places must survive as well. The main
    // window's 330 and 140 do not reach the file.
    app::WindowPlacement windows{false, {10, 20, 330, 140}, false, {-1200, 5, 300, 500}};
    conversion::Options options;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    // The main window's default place depends on the screen, so the size must be set before
    // Loaded() runs. 523 and 343 belong to 1366 by 767, not to the fixture's size.
    screen = {1366, 767};
    app::CSettings settings = Loaded();
    EXPECT_EQ(settings.Path(), dir.Path() + "/sorakin.ini");
    EXPECT_EQ(settings.mainLeft, 523);
    EXPECT_EQ(settings.mainTop, 343);
    EXPECT_EQ(settings.infoLeft, 0);
    EXPECT_EQ(settings.infoTop, 0);
    EXPECT_EQ(settings.infoWidth, 240);
    EXPECT_EQ(settings.infoHeight, 400);
    EXPECT_EQ(settings.infoShown, 0);
    EXPECT_EQ(settings.convOption, 1);
    EXPECT_EQ(settings.convTag, 1);
    EXPECT_EQ(settings.confirmConversion, 1);
    EXPECT_EQ(settings.confirmRestore, 1);
    EXPECT_EQ(settings.noticeAfterJob, 0);
    // Loading alone must not create the file; that is left to Save().
    EXPECT_FALSE(dir.Exists("sorakin.ini"));
}

TEST_F(SettingsTest, FirstExitWritesAllTwelveKeysInOrder) {
    windows.infoShown = true;
    options.noticeAfterJob = true;
    options.confirmRestore = false;
    EXPECT_TRUE(Loaded().Save(windows, options));
    // Comparing the whole list fixes the order and rules out extra keys: seven under main, then
    // five under info. The two changed options appear as DispRestBeforeDialog=0 and
    // DispConvRestAfterDialog=1.
    EXPECT_EQ(Keys(), (std::vector<IniKey>{{"main", "Left", "10"},
                                           {"main", "Top", "20"},
                                           {"main", "ConvOption", "1"},
                                           {"main", "ConvTag", "1"},
                                           {"main", "DispConvBeforeDialog", "1"},
                                           {"main", "DispRestBeforeDialog", "0"},
                                           {"main", "DispConvRestAfterDialog", "1"},
                                           {"info", "Left", "-1200"},
                                           {"info", "Top", "5"},
                                           {"info", "Width", "300"},
                                           {"info", "Height", "500"},
                                           {"info", "Show", "1"}}));
    app::CSettings again = Loaded();
    EXPECT_EQ(again.infoLeft, -1200);
    EXPECT_EQ(again.infoShown, 1);
    EXPECT_EQ(again.confirmRestore, 0);
    EXPECT_EQ(again.noticeAfterJob, 1);
}

TEST_F(SettingsTest, MinimisedWindowsKeepTheirPlaces) {
    windows.mainMinimized = true;
    windows.infoMinimized = true;
    Loaded().Save(windows, options);
    for (const IniKey& key : Keys()) {
        // With both windows minimised and no earlier file there is no place worth keeping, so none
        // of the four keys may appear.
        EXPECT_TRUE(key.key != "Left" && key.key != "Top" && key.key != "Width" && key.key != "Height") << key;
    }
    dir.WriteFile("sorakin.ini", "[main]\nLeft=-300\nTop=7\n");
    // Now the file already holds a place. Saving while minimised must leave -300 and 7 alone
    // instead of writing the fixture's 10 and 20.
    Loaded().Save(windows, options);
    app::CSettings settings = Loaded();
    EXPECT_EQ(settings.mainLeft, -300);
    EXPECT_EQ(settings.mainTop, 7);
}

TEST_F(SettingsTest, ConversionOption) {
    dir.WriteFile("sorakin.ini", "[main]\nConvOption=3\n");
    // Loading keeps 3 as it stands, although none of the modes saved below is written as 3.
    EXPECT_EQ(Loaded().convOption, 3);
    struct Case {
        text::ConversionMode mode;
        const char* written;
    };
    for (const Case& c : {Case{text::ConversionMode::Romaji, "1"}, Case{text::ConversionMode::HalfWidthKatakana, "2"},
                          Case{text::ConversionMode::Unset, "0"}}) {
        options.mode = c.mode;
        Loaded().Save(windows, options);
        // The empty fallback matches none of the expected values, so a key that was not written
        // fails the test.
        EXPECT_EQ(ini::GetProfileString(dir / "sorakin.ini", "main", "ConvOption", ""), c.written);
    }
}

TEST_F(SettingsTest, ValuesAreReadUpToTheFirstNonDigit) {
    // Section and key names are in a different case from the one Save() writes, and must still be
    // found.
    dir.WriteFile("sorakin.ini", "[INFO]\nwidth=abc\nHeight=12px\nleft=-40\n");
    app::CSettings settings = Loaded();
    // A key that is present but has no leading digits gives 0, not the default width of 240. In
    // the same way 12px gives 12.
    EXPECT_EQ(settings.infoWidth, 0);
    EXPECT_EQ(settings.infoHeight, 12);
    EXPECT_EQ(settings.infoLeft, -40);
}

TEST_F(SettingsTest, OtherKeysAndSectionsAreLeftAlone) {
    const std::string own = "; my notes\n[mine]\nColour=blue\n\n[main]\nLeft=1\nExtra=keep me\n";
    dir.WriteFile("sorakin.ini", own);
    Loaded().Save(windows, options);
    std::string text = dir.ReadFile("sorakin.ini");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Left changes from 1 to 10 in its old place, Extra and the comment stay, and keys that were
    // missing may follow.
    EXPECT_EQ(text.rfind("; my notes\n[mine]\nColour=blue\n\n[main]\nLeft=10\nExtra=keep me\n", 0), 0u) << text;
}

TEST_F(SettingsTest, OpenFolderIsWrittenOnlyOnceAFileWasOpened) {
    EXPECT_TRUE(Loaded().Save(windows, options));
    for (const IniKey& key : Keys()) {
        EXPECT_NE(key.key, "OpenFolder") << key;
    }
    EXPECT_EQ(Loaded().openFolder, "");

    // Folders as the open dialog gives them, each read back exactly at the next start.
    for (const std::string folder :
         {"/home/user/音楽/新しいアルバム", "/tmp/ blanks around ", "/a/\"quoted\"", "/x=y;z[1]", "/"}) {
        // These folders hold what an ini reader could take for syntax: blanks at the ends, quotes,
        // an equals sign, a semicolon and brackets. Each must come back unchanged from a new load.
        app::CSettings settings = Loaded();
        settings.openFolder = folder;
        EXPECT_TRUE(settings.Save(windows, options));
        EXPECT_EQ(Loaded().openFolder, folder);
        const std::vector<IniKey> keys = Keys();
        // Saving another folder must replace the key, not add a second one beside it.
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                                [](const IniKey& key) { return key.section == "main" && key.key == "OpenFolder"; }),
                  1)
            << folder;
    }
    // An exit without opening a file keeps the folder kept before.
    Loaded().Save(windows, options);
    // The slash is the last folder the loop saved. The load before the save picked it up and so
    // carried it into the file again.
    EXPECT_EQ(Loaded().openFolder, "/");
}

TEST_F(SettingsTest, FolderContentsAndPreviewAreKeptOnceTurnedOn) {
    // The file is parsed at each call, so a count reflects the latest save.
    auto countOf = [this](const char* name) {
        const std::vector<IniKey> keys = Keys();
        return std::count_if(keys.begin(), keys.end(), [name](const IniKey& key) { return key.key == name; });
    };
    // Off by default, and a file of a user who never turns them on stays without them.
    EXPECT_FALSE(Loaded().LoadedOptions().convertSubFolders);
    EXPECT_FALSE(Loaded().LoadedOptions().previewBeforeJob);
    EXPECT_TRUE(Loaded().Save(windows, options));
    EXPECT_EQ(countOf("ConvSubFolders"), 0);
    EXPECT_EQ(countOf("DispPreviewDialog"), 0);

    struct Case {
        bool subFolders;
        bool preview;
    };
    // The file is carried from case to case, so this order matters. The first case turns on only
    // subfolders; by the last, both keys exist and must be rewritten as off.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        options.convertSubFolders = c.subFolders;
        options.previewBeforeJob = c.preview;
        EXPECT_TRUE(Loaded().Save(windows, options));
        const conversion::Options again = Loaded().LoadedOptions();
        EXPECT_EQ(again.convertSubFolders, c.subFolders);
        EXPECT_EQ(again.previewBeforeJob, c.preview);
        EXPECT_EQ(countOf("ConvSubFolders"), 1);
        // The condition holds for the first case alone, when the preview has never been on and its
        // key is still absent. The last case expects 1, because a key once written stays even when
        // its value is off.
        EXPECT_EQ(countOf("DispPreviewDialog"), c.subFolders && !c.preview ? 0 : 1);
    }
    EXPECT_EQ(Loaded().convSubFolders, 0);
    EXPECT_EQ(Loaded().dispPreviewDialog, 0);
}

TEST_F(SettingsTest, TheReadingChoiceIsKeptOnceChosenAndUnknownValuesGiveTheDefault) {
    auto countOf = [this](const char* name) {
        const std::vector<IniKey> keys = Keys();
        return std::count_if(keys.begin(), keys.end(), [name](const IniKey& key) { return key.key == name; });
    };
    // A user who never chooses keeps a file without the keys.
    EXPECT_EQ(Loaded().LoadedOptions().reading, text::ReadingChoice());
    EXPECT_TRUE(Loaded().Save(windows, options));
    for (const char* key :
         {"ReadingEngine", "RomajiStyle", "RomajiCase", "RomajiSpacing", "RomajiParticles", "MecabDictionary"}) {
        EXPECT_EQ(countOf(key), 0) << key;
    }

    options.reading.engine = text::ReadingEngine::Mecab;
    options.reading.romaji = {reading::RomajiStyle::Wapuro, reading::LetterCase::Lower, reading::WordSpacing::Words,
                              true};
    options.reading.mecabDictionary = "/usr/share/mecab/dic/ipadic";
    EXPECT_TRUE(Loaded().Save(windows, options));
    // One comparison covers engine, romaji choices and dictionary path, so a part lost on the way
    // to the file or back shows here.
    EXPECT_EQ(Loaded().LoadedOptions().reading, options.reading);
    EXPECT_EQ(ini::GetProfileString(dir.Path() + "/sorakin.ini", "main", "RomajiStyle", ""), "wapuro");

    // Back to the defaults: the keys stay, with the default values.
    options.reading = text::ReadingChoice();
    EXPECT_TRUE(Loaded().Save(windows, options));
    EXPECT_EQ(Loaded().LoadedOptions().reading, text::ReadingChoice());
    EXPECT_EQ(countOf("RomajiStyle"), 1);

    // A value the program does not know gives that part's default.
    ini::WriteProfileString(dir.Path() + "/sorakin.ini", "main", "ReadingEngine", "juman");
    ini::WriteProfileString(dir.Path() + "/sorakin.ini", "main", "RomajiStyle", "Hepburn");
    const text::ReadingChoice read = Loaded().LoadedOptions().reading;
    EXPECT_EQ(read.engine, text::ReadingEngine::Kakasi);
    EXPECT_EQ(read.romaji.style, reading::RomajiStyle::Hepburn);
}

TEST_F(SettingsTest, FailedWriteIsReportedByTheResult) {

    // A folder in the file's place makes writing fail even for root, which permission bits would
    // not. Loading must still get through it, as Save() is reached only after that.
    std::filesystem::create_directory(dir / "sorakin.ini");
    EXPECT_FALSE(Loaded().Save(windows, options));
}

} // namespace
} // namespace sorakin::test
