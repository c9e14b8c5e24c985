// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/CSettings.h"

#include "ini/Profile.h"
#include "reading/RomajiStyle.h"
#include "text/ReadingChoice.h"

namespace sorakin::app {

namespace {

// Keeps the program's settings in one ini file in the start folder. Load fills plain numbers and
// the reading choice from it, and LoadedOptions turns those into the options a job runs with, so
// Load has to come first. Save takes the options from its caller, not from the loaded numbers, so
// changes made while the program ran reach the file. Some keys are written only once they are
// switched on or differ from the default, which leaves other files without them.
constexpr const char* kMain = "main";
constexpr const char* kInfo = "info";
// The keys named here are used by both loading and saving. Those spelled out as literals in Load
// and Save have to be changed in both places together.
constexpr const char* kOpenFolderKey = "OpenFolder";
constexpr const char* kConvSubFoldersKey = "ConvSubFolders";
constexpr const char* kDispPreviewDialogKey = "DispPreviewDialog";
constexpr const char* kReadingEngineKey = "ReadingEngine";
constexpr const char* kRomajiStyleKey = "RomajiStyle";
constexpr const char* kRomajiCaseKey = "RomajiCase";
constexpr const char* kRomajiSpacingKey = "RomajiSpacing";
constexpr const char* kRomajiParticlesKey = "RomajiParticles";
constexpr const char* kMecabDictionaryKey = "MecabDictionary";
constexpr const char* kSortTagReadingsKey = "SortTagReadings";

// A value no key holds: tells a missing key from an empty one.
constexpr const char* kAbsent = "\x01";

// The main window's client area, which the default place centres.
constexpr int kMainClientWidth = 320;
constexpr int kMainClientHeight = 80;

// ConvOption: 1 romaji, 2 half-width katakana; any other value chooses neither.
text::ConversionMode ModeOf(int convOption) {
    switch (convOption) {
    case 1:
        return text::ConversionMode::Romaji;
    case 2:
        return text::ConversionMode::HalfWidthKatakana;
    default:
        return text::ConversionMode::Unset;
    }
}

// The reverse of ModeOf for the two real modes. Other numbers are not kept: a 7 in the file loads
// as Unset and is saved as 0.
int ConvOptionOf(text::ConversionMode mode) {
    switch (mode) {
    case text::ConversionMode::Romaji:
        return 1;
    case text::ConversionMode::HalfWidthKatakana:
        return 2;
    // Named instead of covered by a default, so that the compiler can warn here when a mode is
    // added.
    case text::ConversionMode::Unset:
        break;
    }
    return 0;
}

} // namespace

CSettings::CSettings(const std::string& startFolder) : m_path(startFolder + "/" + kFileName) {}

// Goes straight to the file and uses no loaded member, so it works without a Load before it.
std::string CSettings::ReadLanguage(const std::string& startFolder) {
    return ini::GetProfileString(startFolder + "/" + kFileName, kMain, "Language", "");
}

void CSettings::Load(ScreenSize screen) {
    auto read = [this](const char* section, const char* key, int def) {
        return ini::GetProfileInt(m_path, section, key, def);
    };
    // Centres the window when no place is stored: on a 1920 x 1080 screen, left is (1920 - 320) /
    // 2 = 800 and top is (1080 - 80) / 2 = 500.
    mainLeft = read(kMain, "Left", (screen.width - kMainClientWidth) / 2);
    mainTop = read(kMain, "Top", (screen.height - kMainClientHeight) / 2);
    infoLeft = read(kInfo, "Left", 0);
    infoTop = read(kInfo, "Top", 0);
    infoWidth = read(kInfo, "Width", 240);
    infoHeight = read(kInfo, "Height", 400);
    infoShown = read(kInfo, "Show", 0);
    // A file without these keys gives romaji, tags converted and a question before both conversion
    // and restore, with no notice afterwards, no subfolders and no preview.
    convOption = read(kMain, "ConvOption", 1);
    convTag = read(kMain, "ConvTag", 1);
    confirmConversion = read(kMain, "DispConvBeforeDialog", 1);
    confirmRestore = read(kMain, "DispRestBeforeDialog", 1);
    noticeAfterJob = read(kMain, "DispConvRestAfterDialog", 0);
    convSubFolders = read(kMain, kConvSubFoldersKey, 0);
    dispPreviewDialog = read(kMain, kDispPreviewDialogKey, 0);
    // Read only: an expert setting for hardware that loses power.
    syncEachChange = read(kMain, "SyncEachChange", 0);
    openFolder = ini::GetProfileString(m_path, kMain, kOpenFolderKey, "");
    LoadReading();
}

void CSettings::LoadReading() {
    auto text = [this](const char* key) { return ini::GetProfileString(m_path, kMain, key, ""); };
    // Starting from the defaults keeps nothing from an earlier Load. It also supplies the
    // fallbacks below: a word that a parser does not recognise leaves the default in place.
    reading = text::ReadingChoice();
    reading.engine = text::ParseReadingEngine(text(kReadingEngineKey)).value_or(reading.engine);
    reading.romaji.style = reading::ParseRomajiStyle(text(kRomajiStyleKey)).value_or(reading.romaji.style);
    reading.romaji.letterCase = reading::ParseLetterCase(text(kRomajiCaseKey)).value_or(reading.romaji.letterCase);
    reading.romaji.spacing = reading::ParseWordSpacing(text(kRomajiSpacingKey)).value_or(reading.romaji.spacing);
    reading.romaji.particlesAsSpoken = ini::GetProfileInt(m_path, kMain, kRomajiParticlesKey, 0) != 0;
    // Taken as it stands; whether it names a usable dictionary is not checked here.
    reading.mecabDictionary = text(kMecabDictionaryKey);
    reading.sortTags = ini::GetProfileInt(m_path, kMain, kSortTagReadingsKey, 0) != 0;
}

conversion::Options CSettings::LoadedOptions() const {
    conversion::Options options;
    options.mode = ModeOf(convOption);
    // Any non-zero number counts as on, so a hand-written 2 is true here and goes back to the file
    // as 1.
    options.convertTags = convTag != 0;
    options.confirmConversion = confirmConversion != 0;
    options.confirmRestore = confirmRestore != 0;
    options.noticeAfterJob = noticeAfterJob != 0;
    options.convertSubFolders = convSubFolders != 0;
    options.previewBeforeJob = dispPreviewDialog != 0;
    options.reading = reading;
    return options;
}

// Carries on after a failed write, so one bad key does not cost the others; the result is false if
// any write failed.
bool CSettings::Save(const WindowPlacement& windows, const conversion::Options& options) {
    bool ok = true;
    auto write = [this, &ok](const char* section, const char* key, int value) {
        // The write stands before "&& ok" on purpose: the other way round, the first failure would
        // skip every later write.
        ok = WriteInt(section, key, value) && ok;
    };
    // A minimized window's place is not stored, so the file keeps the last usable one. The two
    // windows are judged separately.
    if (!windows.mainMinimized) {
        write(kMain, "Left", windows.main.left);
        write(kMain, "Top", windows.main.top);
    }
    if (!windows.infoMinimized) {
        write(kInfo, "Left", windows.info.left);
        write(kInfo, "Top", windows.info.top);
        write(kInfo, "Width", windows.info.width);
        write(kInfo, "Height", windows.info.height);
    }
    // Written even when the information window is minimized, since being shown does not depend on
    // its place.
    write(kInfo, "Show", windows.infoShown ? 1 : 0);
    write(kMain, "ConvOption", ConvOptionOf(options.mode));
    write(kMain, "ConvTag", options.convertTags ? 1 : 0);
    write(kMain, "DispConvBeforeDialog", options.confirmConversion ? 1 : 0);
    write(kMain, "DispRestBeforeDialog", options.confirmRestore ? 1 : 0);
    write(kMain, "DispConvRestAfterDialog", options.noticeAfterJob ? 1 : 0);
    // Written once turned on, so that a file of a user who never did stays as it was.
    auto writeAdded = [&](const char* key, bool on) {
        // Off must be written too once the key exists, or an old 1 would come back at the next
        // start. On writes 1, off with the key present writes 0, and off without the key writes
        // nothing. Asking with kAbsent makes a key with an empty value count as present.
        if (on || ini::GetProfileString(m_path, kMain, key, kAbsent) != kAbsent) {
            write(kMain, key, on ? 1 : 0);
        }
    };
    writeAdded(kConvSubFoldersKey, options.convertSubFolders);
    writeAdded(kDispPreviewDialogKey, options.previewBeforeJob);
    // The reading's keys likewise: written once one differs from the default.
    const text::ReadingChoice defaults;
    auto writeAddedText = [&](const char* key, std::string_view value, bool isDefault) {
        // Going back to the default has to replace a stored value, so a default is left out only
        // while the key is missing.
        if (!isDefault || ini::GetProfileString(m_path, kMain, key, kAbsent) != kAbsent) {
            ok = ini::WriteProfileString(m_path, kMain, key, std::string(value)) && ok;
        }
    };
    const text::ReadingChoice& chosen = options.reading;
    writeAddedText(kReadingEngineKey, text::ReadingEngineName(chosen.engine), chosen.engine == defaults.engine);
    writeAddedText(kRomajiStyleKey, reading::RomajiStyleName(chosen.romaji.style),
                   chosen.romaji.style == defaults.romaji.style);
    writeAddedText(kRomajiCaseKey, reading::LetterCaseName(chosen.romaji.letterCase),
                   chosen.romaji.letterCase == defaults.romaji.letterCase);
    writeAddedText(kRomajiSpacingKey, reading::WordSpacingName(chosen.romaji.spacing),
                   chosen.romaji.spacing == defaults.romaji.spacing);
    writeAdded(kRomajiParticlesKey, chosen.romaji.particlesAsSpoken);
    // Here the default is an empty path: clearing the dictionary overwrites a stored path with
    // empty text.
    writeAddedText(kMecabDictionaryKey, chosen.mecabDictionary, chosen.mecabDictionary.empty());
    writeAdded(kSortTagReadingsKey, chosen.sortTags);
    // Comes from the member, not from the options. An empty folder is not written, so a stored one
    // stays in the file.
    if (!openFolder.empty()) {
        ok = ini::WriteProfileString(m_path, kMain, kOpenFolderKey, openFolder) && ok;
    }
    return ok;
}

bool CSettings::WriteInt(const char* section, const char* key, int value) {
    // Stored as decimal text, the form in which GetProfileInt reads it back.
    return ini::WriteProfileString(m_path, section, key, std::to_string(value));
}

} // namespace sorakin::app
