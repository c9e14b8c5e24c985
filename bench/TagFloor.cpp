// SPDX-License-Identifier: GPL-2.0-or-later
#include "TagFloor.h"

#include "BenchClock.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

namespace sorakin::bench {

namespace {

// ID3v2 is saved in the version the file has, as our tag library keeps it;
// the other formats in their own way.
bool Save(TagLib::FileRef& file) {
    // Only MPEG files let the ID3v2 version be chosen at saving.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file.file())) {
        const TagLib::ID3v2::Tag* tag = mpeg->ID3v2Tag();
        // Version 2.3 is kept; a file without a tag, or with another version, is saved as 2.4.
        const auto version =
            tag != nullptr && tag->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
        // Writes the ID3v2 tag alone, leaves other tags in the file and copies nothing between
        // ID3v1 and ID3v2.
        return mpeg->save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version, TagLib::File::DoNotDuplicate);
    }
    return file.save();
}

} // namespace

// Reads the wanted fields once from converted, then sets them in every path, round by round. A
// file that cannot be opened or saved ends the run with clean false, and the time is then of no
// use.
TagFloorRun MeasureTagFloor(const std::string& original, const std::string& converted,
                            const std::vector<std::string>& paths, int rounds) {
    TagFloorRun run;
    // false skips reading the audio properties, which are not needed here.
    const TagLib::FileRef target(converted.c_str(), false);
    if (target.isNull()) {
        run.problem = "TagLib cannot open " + converted;
        return run;
    }
    const TagLib::PropertyMap wanted = target.file()->properties();
    double best = std::numeric_limits<double>::max();
    run.clean = true;
    for (int round = 0; round < rounds && run.clean; ++round) {
        // Fresh copies give each round the same fields to change; otherwise the second would find
        // them already set. They are made before the clock starts.
        for (const std::string& path : paths) {
            std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
        }
        std::size_t fields = 0;
        BenchClock clock;
        for (const std::string& path : paths) {
            TagLib::FileRef file(path.c_str(), false);
            if (file.isNull()) {
                run.clean = false;
                run.problem = "TagLib cannot open " + path;
                break;
            }
            TagLib::PropertyMap properties = file.file()->properties();
            for (const auto& [key, values] : wanted) {
                // contains comes first because operator[] would add a missing key. Fields absent
                // from wanted stay as they are.
                if (!properties.contains(key) || properties[key] != values) {
                    properties.replace(key, values);
                    ++fields;
                }
            }
            // Done even when no field differed, so each file is saved in each round.
            file.file()->setProperties(properties);
            if (!Save(file)) {
                run.clean = false;
                run.problem = "TagLib cannot save " + path;
                break;
            }
        }
        best = std::min(best, clock.Seconds());
        // A whole-number division: 3000 fields over 1000 files give 3.
        run.fieldsPerFile = paths.empty() ? 0 : fields / paths.size();
    }
    // Without a differing field the time would cover only opening and saving.
    if (run.clean && run.fieldsPerFile == 0) {
        run.clean = false;
        run.problem = "TagLib floor: no field to set";
    }
    run.microsPerFile = paths.empty() ? 0 : best * 1e6 / static_cast<double>(paths.size());
    return run;
}

} // namespace sorakin::bench
