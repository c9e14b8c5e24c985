// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line of sorakin-cli: one command, its options and its paths.

#include <optional>
#include <string>
#include <vector>

#include "messages/UiLanguage.h"
#include "reading/RomajiStyle.h"
#include "text/ReadingChoice.h"

namespace sorakin::cli {

enum class Command { None, Convert, Restore, Log };
// The conversion mode the command line chose, or none (the settings decide).
enum class ModeChoice { FromSettings, Romaji, HalfWidthKatakana };
// How a failed write is answered: asked on the terminal, or answered at once.
enum class ErrorPolicy { Ask, Abort, Retry, Ignore };

struct CliOptions {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    ModeChoice mode = ModeChoice::FromSettings;
    std::optional<bool> tags;
    bool dryRun = false;
    bool yes = false;
    // Each change record on disk before its change (sorakin.ini: SyncEachChange=1).
    bool sync = false;
    // A given folder with everything inside it (sorakin.ini: ConvSubFolders=1).
    // Unset: as sorakin.ini says (ConvSubFolders).
    std::optional<bool> recursive;
    ErrorPolicy onError = ErrorPolicy::Ask;
    std::optional<std::string> startFolder;
    // --language=ja|en; none: sorakin.ini, then the environment.
    std::optional<messages::UiLanguage> language;
    // --reading, --romaji-style, --romaji-case, --romaji-spacing,
    // --particles-as-spoken; unset: as sorakin.ini says.
    std::optional<text::ReadingEngine> readingEngine;
    std::optional<reading::RomajiStyle> romajiStyle;
    std::optional<reading::LetterCase> romajiCase;
    std::optional<reading::WordSpacing> romajiSpacing;
    std::optional<bool> particlesAsSpoken;
    // --sort-tags: a music file's kana sort values are its readings.
    std::optional<bool> sortTags;

    std::vector<std::string> paths;
};

struct ParseResult {
    CliOptions options;
    // Empty when the command line is valid; otherwise what is wrong with it.
    std::string error;
};

// args are the arguments after the program name, bytes unchanged.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

} // namespace sorakin::cli
