// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A table from our field names ("INAM", ...) to the keys a tag format stores
// them under ("Title", "TITLE", ...).

#include <span>
#include <string>

namespace sorakin::tags {

struct KeyedField {
    const char* name;
    const char* key;
};

// The entry for our field name, nullptr when the table has none.
const KeyedField* FindKeyedField(std::span<const KeyedField> table, const std::string& name);

} // namespace sorakin::tags
