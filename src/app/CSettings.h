// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// sorakin.ini in the start folder: window places and the options, read once at
// start and written once at exit. Other keys and sections are left untouched.

#include <string>

#include "conversion/Options.h"

namespace sorakin::app {

// The primary screen, which the default window places centre on.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

struct WindowRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// What Save needs from the windows at exit.
struct WindowPlacement {
    bool mainMinimized = false;
    WindowRect main;
    bool infoMinimized = false;
    WindowRect info;
    bool infoShown = false;
};

class CSettings {
public:
    static constexpr const char* kFileName = "sorakin.ini";

    explicit CSettings(const std::string& startFolder);
    const std::string& Path() const { return m_path; }

    void Load(ScreenSize screen);
    // [main] Language: "ja", "en", or empty for the desktop's language. Read
    // before anything is shown; never written by the program.
    static std::string ReadLanguage(const std::string& startFolder);
    // The options as the loaded values give them.
    conversion::Options LoadedOptions() const;
    // false when a key could not be written (the others are still tried).
    bool Save(const WindowPlacement& windows, const conversion::Options& options);

    int mainLeft = 0, mainTop = 0;
    int infoLeft = 0, infoTop = 0, infoWidth = 240, infoHeight = 400;
    int infoShown = 0;
    int confirmConversion = 1;
    int confirmRestore = 1;
    int noticeAfterJob = 0;
    int convOption = 1;
    int convTag = 1;
    // 1: a given folder is converted with everything inside it.
    int convSubFolders = 0;
    // 1: the question before a conversion lists every item that would change.
    int dispPreviewDialog = 0;
    // 1: each change record on disk before its change, not only at the job's end.
    int syncEachChange = 0;
    // The reading engine and the romaji style ([main] ReadingEngine,
    // RomajiStyle, RomajiCase, RomajiSpacing, RomajiParticles, MecabDictionary,
    // SortTagReadings);
    // a value the program does not know gives the default.
    text::ReadingChoice reading;
    // The folder the last file was opened from, where the open dialog starts.

    // Empty (and then not written) until a file has been opened.
    std::string openFolder;

private:
    void LoadReading();
    bool WriteInt(const char* section, const char* key, int value);

    std::string m_path;
};

} // namespace sorakin::app
