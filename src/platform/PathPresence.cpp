// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/PathPresence.h"

#include "platform/FileSystem.h"
#include "platform/FolderNames.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace sorakin::platform {

namespace {

// Below this many paths in one folder, looking at each costs less than
// reading the folder's names.
constexpr std::size_t kPathsWorthAList = 16;

// The folder has no trailing slash unless it is the root or the path doubles its slashes: "/a/x"
// gives "/a", but "/a//x" gives "/a/", and the two are counted as separate folders.
struct Split {
    std::string folder;
    std::string name;
};

// A plain name inside a folder; nullopt for a root, "." or "..".
std::optional<Split> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    Split split{slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
    if (split.name.empty() || split.name == "." || split.name == "..") {
        return std::nullopt;
    }
    return split;
}

} // namespace

std::vector<bool> PathsExist(const std::vector<std::string>& paths) {
    std::vector<bool> exist(paths.size(), false);
    std::vector<std::optional<Split>> splits;
    splits.reserve(paths.size());
    std::unordered_map<std::string, std::size_t> perFolder;
    for (const std::string& path : paths) {
        // A path that does not split still takes a place, so that splits[i] belongs to paths[i] in
        // the last loop.
        splits.push_back(SplitPath(path));
        if (splits.back()) {
            ++perFolder[splits.back()->folder];
        }
    }
    std::unordered_map<std::string, std::unordered_set<std::string>> listed;
    for (const auto& [folder, count] : perFolder) {
        std::vector<std::string> names;
        // The count is tested first, so a folder with 15 of the paths is never read and one with
        // 16 is. A folder that cannot be read, or holds too many names, gets no list, and its
        // paths are looked up one by one.
        if (count >= kPathsWorthAList && ReadFolderNames(folder, names, FolderNames::kMaxListed)) {
            listed.emplace(folder, std::unordered_set<std::string>(names.begin(), names.end()));
        }
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<Split>& split = splits[i];
        if (split) {
            const auto list = listed.find(split->folder);
            // Only a hit is trusted. The names are compared byte for byte, while a file system
            // that ignores case also finds "abc" under "ABC", so a miss goes on to PathExists.
            if (list != listed.end() && list->second.contains(split->name)) {
                exist[i] = true;
                continue;
            }
        }
        exist[i] = PathExists(paths[i]);
    }
    return exist;
}

} // namespace sorakin::platform
