// SPDX-License-Identifier: GPL-2.0-or-later
// The planning that the rename and the preview share: where an item is, and
// what renaming it does.

#include "conversion/NamePlan.h"

#include <set>

#include <gtest/gtest.h>

namespace sorakin::test {
namespace {

// Tests the planning of a rename without touching a disk. PlaceItem splits a path into folder and
// name or gives a refusal, and PlanRename decides between a rename, the same name and a refused
// name. What is taken comes from a callback the test supplies, and a ClashNames object carries the
// search for a free suffix from one try to the next.
TEST(NamePlan, PlaceItemSplitsOrRefuses) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        bool refused;
    };
    for (const Case& c : {Case{"/a/b/c.txt", "/a/b/", "c.txt", false}, Case{"/a/b/", "/a/", "b", false},
                          Case{"/", "/", "", true}, Case{"/a/..", "/a/", "..", true}, Case{"/a/b\nc", "", "", true}}) {
        SCOPED_TRACE(c.path);
        const conversion::ItemPath item = conversion::PlaceItem(c.path);
        EXPECT_EQ(item.refusal != nullptr, c.refused);
        // A refused path is checked for its refusal alone; the folder and name listed for it are
        // not compared.
        if (!c.refused) {
            EXPECT_EQ(item.folder, c.folder);
            EXPECT_EQ(item.name, c.name);
        }
    }
}

TEST(NamePlan, RenameTakesTheFirstFreeNameAndMovesOnWhenItIsTakenLater) {
    std::set<std::string> taken{"new.txt", "new(2).txt"};
    // The set is captured by reference, so names added or removed between the two plans are seen
    // by the second.
    const conversion::NameTaken isTaken = [&taken](const std::string& name) { return taken.contains(name); };
    conversion::ClashNames names("new.txt");
    conversion::RenamePlan plan = PlanRename("old.txt", "new.txt", names, isTaken);
    EXPECT_EQ(plan.kind, conversion::PlanKind::Rename);
    EXPECT_EQ(plan.target, "new(3).txt");
    // Another program takes that name before the rename: the next try goes on from it.
    taken.insert("new(3).txt");
    taken.erase("new.txt");
    // The same ClashNames object is passed again, so the search goes on after "(3)" and gives
    // "(4)". It does not turn back to "new.txt", although that name is free by now.
    plan = PlanRename("old.txt", "new.txt", names, isTaken);
    EXPECT_EQ(plan.target, "new(4).txt");
}

TEST(NamePlan, SameNameAndRefusedNamesAreNoRename) {
    const conversion::NameTaken nothing = [](const std::string&) { return false; };
    struct Case {
        const char* newName;
        conversion::PlanKind kind;
    };
    for (const Case& c : {Case{"same", conversion::PlanKind::SameName}, Case{"a/b", conversion::PlanKind::Refused},
                          Case{"..", conversion::PlanKind::Refused}, Case{"", conversion::PlanKind::Refused},
                          Case{"a\rb", conversion::PlanKind::Refused}, Case{"other", conversion::PlanKind::Rename}}) {
        SCOPED_TRACE(c.newName);
        conversion::ClashNames names(c.newName);
        // Nothing counts as taken here, so the kind depends on the new name alone: "same" equals
        // the old name, and the refused ones are empty, "..", or hold a slash or a carriage
        // return.
        EXPECT_EQ(PlanRename("same", c.newName, names, nothing).kind, c.kind);
    }
}

} // namespace
} // namespace sorakin::test
