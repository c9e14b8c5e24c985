// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/DryRun.h"

#include "conversion/ConversionPlan.h"
#include "conversion/ItemContext.h"
#include "messages/CBaseDebug.h"

namespace sorakin::cli {

namespace {

void Line(CBaseDebug& out, const std::string& text) {
    out << text;
    out.EndLine();
}

void Show(CBaseDebug& out, const PlannedItem& item) {
    out.EndLine();
    Line(out, "[変換]" + Displayable(item.path));
    for (const PlannedTag& tag : item.tags) {
        Line(out, "\tタグ：(" + tag.field + ")" + tag.oldValue + " -> " + tag.newValue);
    }
    switch (item.kind) {
    case PlanKind::SameName:
        Line(out, "\t名前：" + item.oldName + " (変更なし)");
        break;
    case PlanKind::Refused:
        Line(out, item.refusal);
        break;
    case PlanKind::Rename:
        Line(out, "\t名前：" + item.oldName + " -> " + item.newName);
        break;
    }
}

} // namespace

int PreviewConversion(const ItemContext& job, const std::vector<std::string>& paths) {
    const PlanSummary summary = PlanConversion(job, paths, [&job](PlannedItem&& item) {
        Show(job.messages, item);
        return true;
    });
    return static_cast<int>(summary.refused);
}

} // namespace sorakin::cli
