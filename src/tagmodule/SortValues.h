// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sort values a file keeps beside some of its fields: how the field's text is
// read ("ヨネヅケンシ" for the artist 米津玄師). Each one shows as "SORT:" and the
// field's name ("SORT:IART_v2", "SORT:IART_v2#2"); they are read, never set.

#include <string>

namespace sorakin::tags {

// "SORT:" + field.
std::string SortName(const std::string& field);
bool IsSortName(const std::string& name);

} // namespace sorakin::tags
