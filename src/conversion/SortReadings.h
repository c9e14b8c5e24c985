// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A music file's own sort values as the readings of its fields: a title
// 感電 with the title sort value カンデン is read カンデン, and so is the part of
// the file's name that holds 感電. Sort values in Latin letters ("Yonezu,
// Kenshi") are not readings and are left out. Only with the choice's
// sortTags on.

#include <string>
#include <vector>

#include "conversion/ItemContext.h"

namespace sorakin::conversion {

struct FieldReading {
    std::string text;    // the field's value as the file holds it
    std::string reading; // its sort value, in kana
};
using SortReadings = std::vector<FieldReading>;

// The sort value of a field of the loaded file when it is a kana reading;
// empty otherwise (and for a field's further values, "IART_v2#2").
std::string SortReadingOf(const ItemContext& job, const std::string& field);

// Loads the file and gives its fields' texts that have a kana sort value;
// empty when sortTags is off, the library is not loaded or the file has none.
SortReadings ReadSortReadings(const ItemContext& job, const std::string& path);
// The same of the file the tag library holds loaded.
SortReadings SortReadingsOfLoadedFile(const ItemContext& job);

// A tag value of the loaded file converted: through its sort reading when
// there is one, else as usual.
std::string ConvertTagValue(const ItemContext& job, const std::string& field, const std::string& value);

// A name converted (before FinishName): the longest field text found in it is
// read as its sort value says; the parts before and after it are converted
// the same way with the other readings, or as usual.
std::string ConvertNameWith(const ItemContext& job, const std::string& name, const SortReadings& readings);

} // namespace sorakin::conversion
