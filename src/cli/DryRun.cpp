#include "cli/DryRun.h"

#include <set>

#include "conversion/ItemContext.h"
#include "conversion/NamePlan.h"
#include "messages/CBaseDebug.h"
#include "platform/FileSystem.h"

namespace sorakin::cli {

namespace {

// The folders as they would be after the renames previewed so far.
class PlannedNames {
public:
    bool Exists(const std::string& path) const {
        if (m_taken.contains(path)) {
            return true;
        }
        return !m_freed.contains(path) && platform::PathExists(path);
    }

    void Rename(const std::string& from, const std::string& to) {
        m_taken.erase(from);
        m_freed.insert(from);
        m_freed.erase(to);
        m_taken.insert(to);
    }

    // An earlier path that is a folder above this one and would be renamed.
    const std::string* RenamedAncestor(const std::string& path) const {
        for (auto slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            auto it = m_freed.find(path.substr(0, slash));
            if (it != m_freed.end()) {
                return &*it;
            }
        }
        return nullptr;
    }

private:
    std::set<std::string> m_taken;
    std::set<std::string> m_freed;
};

void Line(CBaseDebug& out, const std::string& text) {
    out << text;
    out.EndLine();
}

} // namespace

int PreviewConversion(const ItemContext& job, const std::vector<std::string>& paths) {
    CBaseDebug& out = job.messages;
    PlannedNames planned;
    int failed = 0;
    for (const std::string& path : paths) {
        out.EndLine();
        Line(out, "[変換]" + Displayable(path));
        // The paths are full ones already: the same refusals as the job's.
        const ItemPath item = PlaceItem(path);
        if (item.refusal != nullptr) {
            Line(out, item.refusal);
            ++failed;
            continue;
        }
        if (const std::string* ancestor = planned.RenamedAncestor(path)) {
            // The job would look for it under a folder name that is gone by then.
            Line(out, "[◆エラー]先に名前が変わるフォルダの中にあります : " + *ancestor);
            ++failed;
            continue;
        }
        const std::string newName = ConvertName(job, item.name);
        ClashNames names(newName);
        const RenamePlan plan = PlanRename(item.name, newName, names,
                                           [&](const std::string& name) { return planned.Exists(item.folder + name); });
        switch (plan.kind) {
        case PlanKind::SameName:
            Line(out, "\t名前：" + item.name + " (変更なし)");
            break;
        case PlanKind::Refused:
            Line(out, "[◆エラー]リネーム失敗 : " + plan.target);
            ++failed;
            break;
        case PlanKind::Rename:
            planned.Rename(path, item.folder + plan.target);
            Line(out, "\t名前：" + item.name + " -> " + plan.target);
            break;
        }
    }
    return failed;
}

} // namespace sorakin::cli
