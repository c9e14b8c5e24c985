// sorakin.ini: defaults, the order keys are written in, and what is left alone.

#include "app/CSettings.h"

#include "app/Commands.h"
#include "conversion/AppFixture.h"

namespace sorakin::test {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    CSettings Loaded() {
        CSettings settings(dir.Path());
        settings.Load(ui);
        return settings;
    }
    std::vector<IniKey> Keys() const { return ParseIni(dir.ReadFile("sorakin.ini")); }

    TempDir dir;
    FakeUserInterface ui;
    WindowPlacement windows{false, {10, 20, 330, 140}, false, {-1200, 5, 300, 500}};
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    ui.screen = {1366, 767};
    CSettings settings = Loaded();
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
    EXPECT_FALSE(dir.Exists("sorakin.ini"));
}

TEST_F(SettingsTest, FirstExitWritesAllTwelveKeysInOrder) {
    ui.SetChecked(command::kInfoWindow, true);
    ui.SetChecked(command::kNoticeAfterJob, true);
    ui.SetChecked(command::kConfirmRestore, false);
    EXPECT_TRUE(Loaded().Save(windows, ui));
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
    CSettings again = Loaded();
    EXPECT_EQ(again.infoLeft, -1200);
    EXPECT_EQ(again.infoShown, 1);
    EXPECT_EQ(again.confirmRestore, 0);
    EXPECT_EQ(again.noticeAfterJob, 1);
}

TEST_F(SettingsTest, MinimisedWindowsKeepTheirPlaces) {
    windows.mainMinimized = true;
    windows.infoMinimized = true;
    Loaded().Save(windows, ui);
    for (const IniKey& key : Keys()) {
        EXPECT_TRUE(key.key != "Left" && key.key != "Top" && key.key != "Width" && key.key != "Height") << key;
    }
    dir.WriteFile("sorakin.ini", "[main]\nLeft=-300\nTop=7\n");
    Loaded().Save(windows, ui);
    CSettings settings = Loaded();
    EXPECT_EQ(settings.mainLeft, -300);
    EXPECT_EQ(settings.mainTop, 7);
}

TEST_F(SettingsTest, ConversionOption) {
    dir.WriteFile("sorakin.ini", "[main]\nConvOption=3\n");
    EXPECT_EQ(Loaded().convOption, 3);
    struct Case {
        bool romaji, katakana;
        const char* written;
    };
    for (const Case& c : {Case{true, false, "1"}, Case{false, true, "2"}, Case{false, false, "0"}}) {
        ui.SetChecked(command::kRomaji, c.romaji);
        ui.SetChecked(command::kHalfWidthKatakana, c.katakana);
        Loaded().Save(windows, ui);
        EXPECT_EQ(platform::GetProfileString(dir / "sorakin.ini", "main", "ConvOption", ""), c.written);
    }
}

TEST_F(SettingsTest, ValuesAreReadUpToTheFirstNonDigit) {
    dir.WriteFile("sorakin.ini", "[INFO]\nwidth=abc\nHeight=12px\nleft=-40\n");
    CSettings settings = Loaded();
    EXPECT_EQ(settings.infoWidth, 0);
    EXPECT_EQ(settings.infoHeight, 12);
    EXPECT_EQ(settings.infoLeft, -40);
}

TEST_F(SettingsTest, OtherKeysAndSectionsAreLeftAlone) {
    const std::string own = "; my notes\n[mine]\nColour=blue\n\n[main]\nLeft=1\nExtra=keep me\n";
    dir.WriteFile("sorakin.ini", own);
    Loaded().Save(windows, ui);
    std::string text = dir.ReadFile("sorakin.ini");
    EXPECT_EQ(text.rfind("; my notes\n[mine]\nColour=blue\n\n[main]\nLeft=10\nExtra=keep me\n", 0), 0u) << text;
}

TEST_F(SettingsTest, FailedWriteIsReportedByTheResult) {
    std::filesystem::create_directory(dir / "sorakin.ini");
    EXPECT_FALSE(Loaded().Save(windows, ui));
}

} // namespace
} // namespace sorakin::test
