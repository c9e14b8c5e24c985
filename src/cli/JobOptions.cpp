// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/JobOptions.h"

#include "app/CSettings.h"
#include "cli/CliOptions.h"

namespace sorakin::cli {

Options JobOptions(const CSettings& settings, const CliOptions& options) {
    Options job = settings.LoadedOptions();
    switch (options.mode) {
    case ModeChoice::FromSettings:
        break;
    case ModeChoice::Romaji:
        job.mode = ConversionMode::Romaji;
        break;
    case ModeChoice::HalfWidthKatakana:
        job.mode = ConversionMode::HalfWidthKatakana;
        break;
    }
    job.convertTags = options.tags.value_or(job.convertTags);
    job.convertSubFolders = options.recursive.value_or(job.convertSubFolders);
    return job;
}

} // namespace sorakin::cli
