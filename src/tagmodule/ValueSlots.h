// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The values of a field that holds several, kept as fields of their own
// ("IART_v2", "IART_v2#2", ...), and put back together for a save.

#include <optional>
#include <string>
#include <vector>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

// Shows the values under the field's slot names. A single value that is empty
// is not shown; with several, each one is, so that their positions stay.
void PutValues(FieldValues& values, const std::string& field, const std::vector<std::string>& list);

// The values shown for the field, from its first slot on.
std::vector<std::string> ValuesOf(const FieldValues& values, const std::string& field);

// True when a value may be set in this slot: the slot is shown (the first one
// always may be), and an empty value, which removes it, only in the last one.
bool SlotTakes(const FieldValues& values, const ValueSlot& slot, const std::string& value);

// The base field of each name, once, in the order first seen.
std::vector<std::string> FieldsOf(const FieldValues& pending);

} // namespace sorakin::tags
