// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The new name of an item, worked out the same way for the rename and for a
// preview: where the item is, what its name becomes, which clash suffix it
// gets and when a rename is refused.

#include <functional>
#include <string>

namespace sorakin::text {
class CReplaceTable;
}

namespace sorakin::conversion {

struct ItemContext;

// A given path as the job takes it: a full path split into its folder (ending
// with "/") and its name, or the reason it is refused (an error line).
struct ItemPath {
    std::string folder;
    std::string name;
    const char* refusal = nullptr;
};
ItemPath PlaceItem(const std::string& givenPath);

// A path as a header line shows it: line breaks written as \r and \n.
std::string Displayable(const std::string& path);
bool HasLineBreak(const std::string& text);

// The new name of a name, before a clash suffix: converter, one space before
// the extension removed, file-name table.
std::string ConvertName(const ItemContext& job, const std::string& name);
// What the rename uses of the converter's output.
std::string FinishName(std::string converted, const text::CReplaceTable& filenameTable);
void RemoveSpaceBeforeExtension(std::string& name);

// base with "(n)" before its last "." (a dot that begins the name does not
// count), or at its end when it has none.
std::string InsertClashSuffix(const std::string& base, int n);

// Whether a name is taken in the item's folder.
using NameTaken = std::function<bool(const std::string& name)>;

// The names a rename may try, in order: the new name, then "(2)", "(3)", …
class ClashNames {
public:
    explicit ClashNames(std::string base) : m_base(base), m_current(std::move(base)) {}
    // The first name from the last one given on that is not taken.
    const std::string& FirstFree(const NameTaken& taken);

private:
    std::string m_base;
    std::string m_current;
    int m_next = 2;
};

enum class PlanKind { SameName, Refused, Rename };
struct RenamePlan {
    PlanKind kind = PlanKind::SameName;
    std::string target; // the name to rename to (Rename), or the refused name
};

// What renaming oldName to newName (file-name table applied) does: nothing,
// a refusal (not one plain name), or a rename to the first free name of names.
RenamePlan PlanRename(const std::string& oldName, const std::string& newName, ClashNames& names,
                      const NameTaken& taken);

} // namespace sorakin::conversion
