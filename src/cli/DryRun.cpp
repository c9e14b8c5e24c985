// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/DryRun.h"

#include "cli/CliLanguage.h"
#include "conversion/ConversionPlan.h"
#include "conversion/ItemContext.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"

namespace sorakin::cli {

namespace {

// Prints what a conversion would do to each item. PreviewConversion hands the job and paths to
// PlanConversion, whose callback passes each planned item to Show, and Show writes it through Line
// to the job's message stream. Items are printed as they are planned, not collected first, and the
// number of refused ones becomes the return value.
void Line(messages::CBaseDebug& out, const std::string& text) {
    out << text;
    out.EndLine();
}

void Show(messages::CBaseDebug& out, const conversion::PlannedItem& item) {
    out.EndLine();
    Line(out, messages::FillText(messages::texts::kConvertItem, {conversion::Displayable(item.path)}));
    for (const conversion::PlannedTag& tag : item.tags) {
        Line(out, "\t" + messages::FillText(messages::texts::kTagChange, {tag.field, tag.oldValue, tag.newValue}));
    }
    // One line closes each item, after its tag changes. A refusal is printed as it stands, without
    // the tab that sets off the two name lines.
    switch (item.kind) {
    case conversion::PlanKind::SameName:
        Line(out, "\t" + messages::FillText(kNameUnchanged, {item.oldName}));
        break;
    case conversion::PlanKind::Refused:
        Line(out, item.refusal);
        break;
    case conversion::PlanKind::Rename:
        Line(out, "\t" + messages::FillText(messages::texts::kNameChange, {item.oldName, item.newName}));

        break;
    }
}

} // namespace

int PreviewConversion(const conversion::ItemContext& job, const std::vector<std::string>& paths) {
    const conversion::PlanSummary summary = PlanConversion(job, paths, [&job](conversion::PlannedItem&& item) {
        // Inside the callback, item is a named reference and so an lvalue: Show reads it and
        // nothing is moved out of it.
        Show(job.messages, item);
        return true;
    });
    return static_cast<int>(summary.refused);
}

} // namespace sorakin::cli
