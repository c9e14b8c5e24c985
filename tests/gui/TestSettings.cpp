// SPDX-License-Identifier: GPL-2.0-or-later
// sorakin.ini read at start and written once at exit, however the program ends.
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "GuiTestRegistry.h"
#include "ProgramFixture.h"
#include "gui/CInfoWindow.h"
#include "gui/CMainWindow.h"
#include "ini/Profile.h"

using namespace sorakin;
using namespace sorakin::guitest;

namespace {

// Starts the program on a given settings text, drives its main and information windows, ends it,
// and compares the integers then found in sorakin.ini. Expected values are gathered as rows of
// section, name and number and go through one shared check once the program has ended, because the
// file keeps its old content until then. Whatever depends on the screen or on a window's frame is
// measured while the program still runs and compared afterwards.
struct Key {
    const char* section;
    const char* name;
    int value;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private:
    // QVERIFY2 returns from the function it stands in, so a wrong key fails the test and skips the
    // rest of this list, but the calling test goes on with its next statement.
    static void ExpectKeys(const ProgramFixture& fixture, std::initializer_list<Key> keys) {
        for (const Key& key : keys) {
            QVERIFY2(fixture.SettingsInt(key.section, key.name) == key.value,
                     qPrintable(QStringLiteral("%1/%2 is %3")
                                    .arg(QString::fromLatin1(key.section), QString::fromLatin1(key.name))
                                    .arg(fixture.SettingsInt(key.section, key.name))));
        }
    }

private Q_SLOTS:
    void defaultsWithoutAFileAndAllTwelveKeysWrittenAtExit() {
        auto fixture = StartProgram();
        gui::CMainWindow& window = fixture->Main();
        // Starting alone must not create the file, so the keys found below can only come from the
        // exit.
        QVERIFY(!fixture->Exists("sorakin.ini"));
        QVERIFY(window.IsMenuChecked(command::kRomaji));
        QVERIFY(!window.IsMenuChecked(command::kHalfWidthKatakana));
        QVERIFY(window.IsMenuChecked(command::kConvertTags));
        QVERIFY(window.IsMenuChecked(command::kConfirmConversion));
        QVERIFY(window.IsMenuChecked(command::kConfirmRestore));
        QVERIFY(!window.IsMenuChecked(command::kNoticeAfterJob));
        QVERIFY(!window.IsMenuChecked(command::kInfoWindow));
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // The default place centres a 320 x 80 rectangle on the whole screen, not on its available
        // area: on a screen of 1280 x 720 that is left 480 and top 320.
        const int left = (screen.width() - 320) / 2;
        const int top = (screen.height() - 80) / 2;

        QVERIFY(fixture->Exit());
        // ConvOption holds two menu items in one number: 1 here with romaji checked, 2 in the next
        // test with half-width katakana checked.
        ExpectKeys(*fixture, {{"main", "Left", left},
                              {"main", "Top", top},
                              {"main", "ConvOption", 1},
                              {"main", "ConvTag", 1},
                              {"main", "DispConvBeforeDialog", 1},
                              {"main", "DispRestBeforeDialog", 1},
                              {"main", "DispConvRestAfterDialog", 0},
                              {"info", "Left", 0},
                              {"info", "Top", 0},
                              {"info", "Width", 240},
                              {"info", "Height", 400},
                              {"info", "Show", 0}});
    }

    void changedOptionsAndPlacesAreWrittenByTheCloseBox() {
        auto fixture = StartProgram("; mine\r\n[main]\r\nConvOption=2\r\nConvTag=0\r\nDispConvRestAfterDialog=1\r\n"
                                    "[mine]\r\nKeep=yes\r\n");
        gui::CMainWindow& window = fixture->Main();
        QVERIFY(!window.IsMenuChecked(command::kRomaji));
        QVERIFY(window.IsMenuChecked(command::kHalfWidthKatakana));
        QVERIFY(!window.IsMenuChecked(command::kConvertTags));
        QVERIFY(window.IsMenuChecked(command::kNoticeAfterJob));

        // Each command flips what the start text or a default set: ConvOption 2 becomes 1, ConvTag
        // 0 becomes 1, DispConvBeforeDialog goes from its default 1 to 0, and Show from its
        // default 0 to 1.
        window.OnCommand(command::kRomaji);
        window.OnCommand(command::kConvertTags);
        window.OnCommand(command::kConfirmConversion);
        window.OnCommand(command::kInfoWindow);
        fixture->Info().move(50, 60);
        // resize() sets the inner size while move() places the frame, so only the place can be
        // expected as a plain number below.
        fixture->Info().resize(310, 210);
        window.move(100, 120);
        // Nothing is written before the end.
        QCOMPARE(fixture->SettingsInt("main", "ConvOption"), 2);

        // The settings keep the outer size, frame included.
        const QRect infoFrame = fixture->Info().frameGeometry();
        QVERIFY(infoFrame.width() >= 310 && infoFrame.height() >= 210);
        // The spy must be connected before close(), which is expected to have ended the program by
        // the time it returns.
        QSignalSpy ended(&window, &gui::CMainWindow::ended);
        QVERIFY(window.close());
        QCOMPARE(ended.count(), 1);
        ExpectKeys(*fixture, {{"info", "Width", infoFrame.width()}, {"info", "Height", infoFrame.height()}});
        ExpectKeys(*fixture, {{"main", "Left", 100},
                              {"main", "Top", 120},
                              {"main", "ConvOption", 1},
                              {"main", "ConvTag", 1},
                              {"main", "DispConvBeforeDialog", 0},
                              {"main", "DispConvRestAfterDialog", 1},
                              {"info", "Left", 50},
                              {"info", "Top", 60},
                              {"info", "Show", 1}});
        // A section the program does not use has to survive the writing.
        QCOMPARE(ini::GetProfileString(fixture->PathOf("sorakin.ini"), "mine", "Keep", ""), std::string("yes"));
    }

    // A number outside the known options is not kept: 3 checks neither item and goes back as 0.
    // Text that is no number counts as 0 too, and as the information window stays hidden here, its
    // width is not raised to a minimum.
    void unknownConversionOptionChecksNeitherAndWritesZero() {
        auto fixture = StartProgram("[main]\r\nConvOption=3\r\n[info]\r\nWidth=abc\r\n");
        QVERIFY(!fixture->Main().IsMenuChecked(command::kRomaji));
        QVERIFY(!fixture->Main().IsMenuChecked(command::kHalfWidthKatakana));
        QVERIFY(fixture->Exit());
        ExpectKeys(*fixture, {{"main", "ConvOption", 0}, {"info", "Width", 0}});
    }

    // The main window is moved before it is minimised and the information window after; neither
    // 300 nor 400 may reach the file.
    void minimisedWindowsKeepTheirSavedPlaces() {
        auto fixture =
            StartProgram("[main]\r\nLeft=7\r\nTop=8\r\n[info]\r\nLeft=1\r\nTop=2\r\nWidth=250\r\nHeight=260\r\n");
        fixture->Main().move(300, 300);
        fixture->Main().showMinimized();
        fixture->Info().showMinimized();
        fixture->Info().move(400, 400);
        QVERIFY(fixture->Exit());
        ExpectKeys(*fixture, {{"main", "Left", 7}, {"main", "Top", 8}, {"info", "Left", 1}, {"info", "Width", 250}});
    }
};

SORAKIN_GUI_TEST(TestSettings);

#include "TestSettings.moc"
