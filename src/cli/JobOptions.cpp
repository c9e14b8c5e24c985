// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/JobOptions.h"

#include "app/CSettings.h"
#include "cli/CliOptions.h"

namespace sorakin::cli {

// Starts from a copy of the loaded settings and lays the command line's choices over it. A choice
// that was not given is an empty optional, so value_or puts the loaded value back; one that was
// given wins even when it is false, so tags = false switches off a convertTags that was loaded as
// true.
conversion::Options JobOptions(const app::CSettings& settings, const CliOptions& options) {
    conversion::Options job = settings.LoadedOptions();
    switch (options.mode) {
    // The mode has its own enum instead of an optional: this choice keeps the loaded mode.
    case ModeChoice::FromSettings:
        break;
    case ModeChoice::Romaji:
        job.mode = text::ConversionMode::Romaji;
        break;
    case ModeChoice::HalfWidthKatakana:
        job.mode = text::ConversionMode::HalfWidthKatakana;
        break;
    }
    job.convertTags = options.tags.value_or(job.convertTags);
    job.convertSubFolders = options.recursive.value_or(job.convertSubFolders);
    job.reading.engine = options.readingEngine.value_or(job.reading.engine);
    job.reading.romaji.style = options.romajiStyle.value_or(job.reading.romaji.style);
    job.reading.romaji.letterCase = options.romajiCase.value_or(job.reading.romaji.letterCase);
    job.reading.romaji.spacing = options.romajiSpacing.value_or(job.reading.romaji.spacing);
    job.reading.romaji.particlesAsSpoken = options.particlesAsSpoken.value_or(job.reading.romaji.particlesAsSpoken);
    job.reading.sortTags = options.sortTags.value_or(job.reading.sortTags);

    return job;
}

} // namespace sorakin::cli
