// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a conversion job would do, worked out without changing anything: the
// new name of every item (with the clash suffix it would get), the tag values
// that would change, and the items whose new name would be refused. The dry
// run and the preview before a job both show this plan, and it uses the same
// walk and the same name planning as the job itself.

#include <functional>
#include <string>
#include <vector>

#include "conversion/NamePlan.h"

namespace sorakin::conversion {

struct ItemContext;

struct PlannedTag {
    std::string field;
    std::string oldValue;
    std::string newValue;
};

struct PlannedItem {
    std::string path;   // as the job takes it
    std::string folder; // ends with "/"; empty when the path is refused
    std::string oldName;
    PlanKind kind = PlanKind::SameName;
    std::string newName; // Rename: with its clash suffix; Refused: the refused name
    std::string refusal; // Refused: the error line that says why
    std::vector<PlannedTag> tags;

    // Whether the job would change the item, or would have to refuse it.
    bool Listed() const { return kind != PlanKind::SameName || !tags.empty(); }
};

// Called for each item in the order the job converts them; false ends the plan.
using PlanSink = std::function<bool(PlannedItem&& item)>;

struct PlanSummary {
    std::size_t items = 0;   // every item planned
    std::size_t refused = 0; // items the job could not rename
};

// The plan of one job over the given paths, with the options of the job
// (the mode, tags on or off, folders with what is inside them).
PlanSummary PlanConversion(const ItemContext& job, const std::vector<std::string>& paths, const PlanSink& sink);

} // namespace sorakin::conversion
