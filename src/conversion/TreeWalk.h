// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The items of one given path in the order a job converts them. A folder taken
// with what is inside it gives the deepest items first and itself last, so
// that every path is still valid when its turn comes. Links are items of their
// own and never followed, other file systems mounted inside are not entered,
// and hidden items (a name beginning with ".") are left alone.

#include <cstddef>
#include <string>

namespace sorakin::conversion {

class ITreeVisitor {
public:
    virtual ~ITreeVisitor() = default;
    // One item: the given path itself (as given), or a full path inside it.
    // insideLink: the item is a link found inside a folder, whose target must
    // not be touched. false ends the walk.
    virtual bool Item(const std::string& path, bool insideLink) = 0;
    // A folder whose entries could not be read; its own item still follows.
    // false ends the walk.
    virtual bool Unreadable(const std::string& folder, int error) = 0;
};

// Walks the given path; without intoFolders it is the one item. false when a
// visitor call ended the walk.
bool WalkItems(const std::string& givenPath, bool intoFolders, ITreeVisitor& visitor);

// The number of items WalkItems would give (a folder unreadable now counts as
// its own item only).
std::size_t CountItems(const std::string& givenPath, bool intoFolders);

} // namespace sorakin::conversion
