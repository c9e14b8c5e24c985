// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The options the user chooses: kept in sorakin.ini, shown as the menu's check
// marks, given on the command line. A job works with the copy it was given
// when it was claimed.

#include "text/ConversionMode.h"
#include "text/ReadingChoice.h"

namespace sorakin::conversion {

struct Options {
    text::ConversionMode mode = text::ConversionMode::Romaji;
    // The reading engine and the romaji style; the default is KAKASI's output.
    text::ReadingChoice reading;

    bool convertTags = true;
    // The question before a conversion.
    bool confirmConversion = true;
    // The question before a restore.
    bool confirmRestore = true;
    // The notice when a conversion or a restore has ended.
    bool noticeAfterJob = false;
    // A given folder is converted with everything inside it.
    bool convertSubFolders = false;
    // The question before a conversion is a list of every item that would change.
    bool previewBeforeJob = false;

    bool operator==(const Options&) const = default;
};

} // namespace sorakin::conversion
