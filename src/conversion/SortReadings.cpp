// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/SortReadings.h"

#include "conversion/TagConversion.h"
#include "reading/Kana.h"
#include "tagbinding/CTagLibrary.h"
#include "text/CKakasiConverter.h"

namespace sorakin::conversion {
namespace {

// Put before a field's full name, so the sort value of "INAM_v2" is looked up as "SORT:INAM_v2".
constexpr const char* kSortPrefix = "SORT:";

} // namespace

std::string SortReadingOf(const ItemContext& job, const std::string& field) {
    // A "#" marks a further value of a field; the empty result makes ConvertTagValue convert that
    // value from its own text.
    if (!job.options.reading.sortTags || field.find('#') != std::string::npos) {
        return std::string();
    }
    std::string sort;
    if (!job.tags.GetValue(kSortPrefix + field, sort) || !reading::IsKanaReading(sort)) {
        return std::string();
    }
    return sort;
}

SortReadings ReadSortReadings(const ItemContext& job, const std::string& path) {
    // The tests run from left to right, so the file is not loaded when sortTags is off or the
    // library is missing.
    if (!job.options.reading.sortTags || !job.tags.IsLoaded() || job.tags.LoadFile(path) != 0) {
        return SortReadings();
    }
    return SortReadingsOfLoadedFile(job);
}

SortReadings SortReadingsOfLoadedFile(const ItemContext& job) {
    SortReadings readings;
    if (!job.options.reading.sortTags) {
        return readings;
    }
    for (const std::string& field : TagFieldsForKind(job.tags.GetType())) {
        const std::string sort = SortReadingOf(job, field);
        std::string text;
        // An empty text must not get into the list: ConvertNameWith would find it at position 0 of
        // a name, cut nothing off and call itself with the same name without end.
        if (sort.empty() || !job.tags.GetValue(field, text) || text.empty()) {
            continue;
        }
        // When several fields hold the same text, the first one in the order of TagFieldsForKind
        // gives the reading.
        bool known = false;
        for (const FieldReading& reading : readings) {
            known = known || reading.text == text;
        }
        if (!known) {
            readings.push_back(FieldReading{text, sort});
        }
    }
    return readings;
}

// When a sort reading exists, value plays no part in the result.
std::string ConvertTagValue(const ItemContext& job, const std::string& field, const std::string& value) {
    const std::string sort = SortReadingOf(job, field);
    if (!sort.empty()) {
        return job.converter.ConvertReading(job.options.mode, job.options.reading, sort);
    }
    return job.converter.Convert(job.options.mode, job.options.reading, value);
}

// Works by recursion: the found text is cut out and both sides are converted by the same rules.
// Texts in readings must not be empty, so that each side is shorter than name and the calls end.
// "01 感電.mp3" with the reading カンデン splits into "01 ", the reading and ".mp3".
std::string ConvertNameWith(const ItemContext& job, const std::string& name, const SortReadings& readings) {
    const FieldReading* longest = nullptr;
    size_t at = std::string::npos;
    for (const FieldReading& reading : readings) {
        const size_t found = name.find(reading.text);
        // The longest text wins so that a short one inside it does not break it up; at equal
        // length the earlier entry stays. Only the first place in the name is noted here, and
        // later ones are found when the rest of the name is converted.
        if (found != std::string::npos && (longest == nullptr || reading.text.size() > longest->text.size())) {
            longest = &reading;
            at = found;
        }
    }
    if (longest == nullptr) {
        // The spaces that set this part apart from a field's text stay.
        const size_t first = name.find_first_not_of(' ');
        // Reached for an empty part too, for example when the name begins or ends with the found
        // text.
        if (first == std::string::npos) {
            return name;
        }
        const size_t last = name.find_last_not_of(' ');
        // For " ab " first is 1 and last is 2, so two characters are converted and one space is
        // put back on each side.
        return name.substr(0, first) +
               job.converter.Convert(job.options.mode, job.options.reading, name.substr(first, last + 1 - first)) +
               name.substr(last + 1);
    }

    return ConvertNameWith(job, name.substr(0, at), readings) +
           job.converter.ConvertReading(job.options.mode, job.options.reading, longest->reading) +
           ConvertNameWith(job, name.substr(at + longest->text.size()), readings);
}

} // namespace sorakin::conversion
