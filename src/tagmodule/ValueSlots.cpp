// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/ValueSlots.h"

#include <algorithm>

namespace sorakin::tags {

// Spreads a field's list of values over slot names in a flat map and gathers them again. PutValues
// numbers the slots from 1, and ValuesOf walks the same names up to the first one missing, so a
// gap would hide every value after it. SlotTakes keeps gaps from arising when single slots are
// set.
void PutValues(FieldValues& values, const std::string& field, const std::vector<std::string>& list) {
    if (list.size() == 1 && list.front().empty()) {
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        values[ValueSlotName(field, i + 1)] = list[i];
    }
}

std::vector<std::string> ValuesOf(const FieldValues& values, const std::string& field) {
    std::vector<std::string> list;
    for (std::size_t position = 1;; ++position) {
        const auto it = values.find(ValueSlotName(field, position));
        if (it == values.end()) {
            return list;
        }
        list.push_back(it->second);
    }
}

bool SlotTakes(const FieldValues& values, const ValueSlot& slot, const std::string& value) {
    // A later slot can be replaced but not added here: with only "IART_v2" shown, "IART_v2#2" is
    // refused.
    if (slot.position > 1 && values.count(ValueSlotName(slot.field, slot.position)) == 0) {
        return false;
    }
    return !value.empty() || values.count(ValueSlotName(slot.field, slot.position + 1)) == 0;
}

std::vector<std::string> FieldsOf(const FieldValues& pending) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : pending) {
        const auto slot = ParseValueSlot(name);
        // Malformed names are skipped without notice.
        if (slot && std::find(fields.begin(), fields.end(), slot->field) == fields.end()) {
            fields.push_back(slot->field);
        }
    }
    return fields;
}

} // namespace sorakin::tags
