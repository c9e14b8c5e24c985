// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/SortValues.h"

namespace sorakin::tags {
namespace {

constexpr const char* kPrefix = "SORT:";

} // namespace

std::string SortName(const std::string& field) {
    return kPrefix + field;
}

bool IsSortName(const std::string& name) {
    // Searching backwards from position 0 can match only there, so "SORT:" further inside a name
    // does not count.
    return name.rfind(kPrefix, 0) == 0;
}

} // namespace sorakin::tags
