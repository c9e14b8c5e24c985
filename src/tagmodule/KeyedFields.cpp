// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/KeyedFields.h"

namespace sorakin::tags {

// Scans the table in order, case-sensitively; the first match wins, and the pointer leads into the
// caller's table.
const KeyedField* FindKeyedField(std::span<const KeyedField> table, const std::string& name) {
    for (const KeyedField& entry : table) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace sorakin::tags
