// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/ConversionPlan.h"

#include <set>

#include "conversion/ItemContext.h"
#include "conversion/SortReadings.h"
#include "conversion/TagConversion.h"
#include "conversion/TreeWalk.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/FileSystem.h"
#include "tagbinding/CTagLibrary.h"
#include "text/CKakasiConverter.h"

namespace sorakin::conversion {

namespace {

// The folders as they would be after the renames planned so far.
class PlannedNames {
public:
    // The planned names are asked before the disk, which still shows the old state: after a
    // planned rename of a to b, b is taken and a is free, though the disk says the opposite.
    bool Exists(const std::string& path) const {
        if (m_taken.contains(path)) {
            return true;
        }
        return !m_freed.contains(path) && platform::PathExists(path);
    }

    // Keeps each path in at most one of the two sets. The source may itself be the target of an
    // earlier planned rename, and the target may be a name that an earlier one gave up.
    void Rename(const std::string& from, const std::string& to) {
        m_taken.erase(from);
        m_freed.insert(from);
        m_freed.erase(to);
        m_taken.insert(to);
    }

    // A folder above this path that an earlier item would rename.
    const std::string* RenamedAncestor(const std::string& path) const {
        // Tests the parents from the nearest upwards, without the path itself: for "/a/b/c" these
        // are "/a/b" and "/a". The test slash > 0 stops before the root and keeps slash - 1 from
        // wrapping round.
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
    // Full paths that planned renames would create.
    std::set<std::string> m_taken;
    // Full paths that planned renames would leave behind.
    std::set<std::string> m_freed;
};

// Adds an entry only for a value that is present, not empty and altered by the conversion, so an
// empty list means there is no tag change to show.
void PlanTagField(const ItemContext& job, const std::string& field, std::vector<PlannedTag>& tags) {
    std::string oldValue;
    if (!job.tags.GetValue(field, oldValue) || oldValue.empty()) {
        return;
    }
    std::string converted = ConvertTagValue(job, field, oldValue);
    if (converted != oldValue) {

        tags.push_back(PlannedTag{field, oldValue, std::move(converted)});
    }
}

// The fields the job's tag conversion would change, read without saving.
std::vector<PlannedTag> PlanTags(const ItemContext& job, const std::string& path) {
    std::vector<PlannedTag> tags;
    // The order matters: LoadFile runs only when tags are wanted and the library is there, and the
    // reads below take their values from the file it loaded.
    if (!job.options.convertTags || !job.tags.IsLoaded() || job.tags.LoadFile(path) != 0) {
        return tags;
    }
    for (const std::string& field : TagFieldsForKind(job.tags.GetType())) {
        PlanTagField(job, field, tags);
        std::string more;
        // Further values of a field are numbered from 2. The value read into more only tells
        // whether that number exists; the first one missing ends the loop.
        for (std::size_t position = 2; job.tags.GetValue(MoreValueField(field, position), more); ++position) {
            PlanTagField(job, MoreValueField(field, position), tags);
        }
    }
    return tags;
}

class Planner final : public ITreeVisitor {
public:
    // Both arguments are kept as references, so they must outlive the planner.
    Planner(const ItemContext& job, const PlanSink& sink) : m_job(job), m_sink(sink) {}

    // The sink's answer goes back to the walk, where false ends the plan; the item is counted
    // before that, so the summary includes the last one shown.
    bool Item(const std::string& path, bool insideLink) override {
        ++summary.items;
        PlannedItem planned = Plan(path, insideLink);
        if (planned.kind == PlanKind::Refused) {
            ++summary.refused;
        }
        return m_sink(std::move(planned));
    }

    // The job says so in a line of its own; the plan has nothing to rename there.
    bool Unreadable(const std::string&, int) override { return true; }

    PlanSummary summary;

private:
    PlannedItem Plan(const std::string& givenPath, bool insideLink) {
        PlannedItem planned;
        planned.path = givenPath;
        const ItemPath item = PlaceItem(givenPath);
        if (item.refusal != nullptr) {
            planned.kind = PlanKind::Refused;
            planned.refusal = item.refusal;
            return planned;
        }
        const std::string path = item.folder + item.name;
        planned.folder = item.folder;
        planned.oldName = item.name;
        if (const std::string* ancestor = m_names.RenamedAncestor(path)) {
            // The job would look for it under a folder name that is gone by then.
            planned.kind = PlanKind::Refused;
            planned.refusal = messages::FillText(messages::texts::kInsideRenamedFolder, {*ancestor});
            return planned;
        }
        // An item reached through a link gets no tag plan, and its name is converted with empty
        // sort readings.
        if (!insideLink) {
            planned.tags = PlanTags(m_job, path);
        }
        const std::string newName =
            FinishName(ConvertNameWith(m_job, item.name, insideLink ? SortReadings() : ReadSortReadings(m_job, path)),
                       m_job.filenameTable);
        // Clashes are checked against the planned state. If two items of a folder both convert to
        // "a", the first takes it, and the second finds it taken and has to try another name.
        ClashNames names(newName);
        const RenamePlan plan = PlanRename(item.name, newName, names,
                                           [&](const std::string& name) { return m_names.Exists(item.folder + name); });
        planned.kind = plan.kind;
        planned.newName = plan.target;
        if (plan.kind == PlanKind::Refused) {
            planned.refusal = messages::FillText(messages::texts::kRenameFailedFor, {plan.target});
        } else if (plan.kind == PlanKind::Rename && platform::IsNameTooLong(plan.target)) {
            planned.kind = PlanKind::Refused;
            planned.refusal = messages::FillText(messages::texts::kNameTooLong, {plan.target});

        } else if (plan.kind == PlanKind::Rename) {
            // Only an accepted rename is noted. A refused item keeps its old name, which must go
            // on counting as taken for the items after it.
            m_names.Rename(path, item.folder + plan.target);
        }
        return planned;
    }

    const ItemContext& m_job;
    const PlanSink& m_sink;
    PlannedNames m_names;
};

} // namespace

PlanSummary PlanConversion(const ItemContext& job, const std::vector<std::string>& paths, const PlanSink& sink) {
    Planner planner(job, sink);
    for (const std::string& path : paths) {
        // One planner serves all the paths, so renames planned under one path count for the next;
        // a false from the walk skips the remaining paths.
        if (!WalkItems(path, job.options.convertSubFolders, planner)) {
            break;
        }
    }
    return planner.summary;
}

} // namespace sorakin::conversion
