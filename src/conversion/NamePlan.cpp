// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/NamePlan.h"

#include "conversion/ItemContext.h"
#include "messages/CoreTexts.h"
#include "platform/FileSystem.h"
#include "text/CKakasiConverter.h"
#include "text/CReplaceTable.h"

namespace sorakin::conversion {

namespace {

// A name that a rename may use: one path component, one line.
bool IsPlainName(const std::string& name) {
    // The length 4 is needed to put the null byte into the set of forbidden characters: without it
    // the string would end before that byte and a name holding one would pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\r\n\0", 4)) == std::string::npos;
}

} // namespace

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A backslash that is already in path is copied as it is, so the result is for reading only and
// cannot be turned back into the path.
std::string Displayable(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The caller must look at refusal first: after the early returns folder and name are still empty.
// With the current folder "/home", "music/a.mp3/" becomes "/home/music/a.mp3", split into
// "/home/music/" and "a.mp3".
ItemPath PlaceItem(const std::string& givenPath) {
    ItemPath item;
    std::string path = givenPath;
    if (HasLineBreak(path)) {
        // A record is one line of the log: such an item could never be restored.
        item.refusal = messages::texts::kPathWithLineBreak;
        return item;
    }
    // An empty path gets no current folder put before it, so it reaches the name check below and
    // is refused there.
    if (!path.empty() && path.front() != '/') {
        // The log keeps full paths, so that a restore works from any folder.
        std::string cwd = platform::GetCurrentDir();
        if (cwd.empty()) {
            item.refusal = messages::texts::kRelativePathUnreadable;
            return item;
        }
        // When the current folder is "/", it already ends with the slash and no second one is
        // added.
        path = (cwd.back() != '/' ? cwd + "/" : cwd) + path;
    }
    // A slash left at the end would make the name empty. The size check keeps "/" itself, which
    // then has no name and is refused.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    item.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    item.name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (item.name.empty() || item.name == "." || item.name == "..") {
        item.refusal = messages::texts::kPathWithoutName;
    }
    return item;
}

// The space is removed before the table is applied, because the table may replace the very space
// or dot that the search relies on.
std::string FinishName(std::string converted, const text::CReplaceTable& filenameTable) {
    RemoveSpaceBeforeExtension(converted);
    filenameTable.Apply(converted);
    return converted;
}

std::string ConvertName(const ItemContext& job, const std::string& name) {
    return FinishName(job.converter.Convert(job.options.mode, job.options.reading, name), job.filenameTable);
}

void RemoveSpaceBeforeExtension(std::string& name) {
    std::size_t dot = name.rfind('.');
    // Besides leaving names such as ".mp3" alone, the test for 0 keeps dot - 1 below from wrapping
    // around.
    if (dot == std::string::npos || dot == 0) {
        return;
    }
    if (name[dot - 1] == ' ') {
        name.erase(dot - 1, 1);
    }
}

// With n = 2, "song.mp3" gives "song(2).mp3", "a.tar.gz" gives "a.tar(2).gz" and ".profile" gives
// ".profile(2)".
std::string InsertClashSuffix(const std::string& base, int n) {
    // Built by appending: GCC 12 at -O3 warns falsely about "(" + std::string.
    std::string suffix = "(";
    suffix += std::to_string(n);
    suffix += ')';
    std::size_t dot = base.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        return base + suffix;
    }
    return base.substr(0, dot) + suffix + base.substr(dot);
}

// Each try is built from m_base, so suffixes do not pile up. If "a.mp3" and "a(2).mp3" are taken,
// the result is "a(3).mp3" and m_next is 4; a later call tests "a(3).mp3" again before it moves
// on. The reference points into this object, so its text can change with the next call.
const std::string& ClashNames::FirstFree(const NameTaken& taken) {
    while (taken(m_current)) {
        m_current = InsertClashSuffix(m_base, m_next++);
    }
    return m_current;
}

RenamePlan PlanRename(const std::string& oldName, const std::string& newName, ClashNames& names,
                      const NameTaken& taken) {
    // This comes before the search for a free name: the item's own name is in the folder, and if
    // it counted as taken the item would get a needless "(2)".
    if (newName == oldName) {
        return RenamePlan{PlanKind::SameName, oldName};
    }
    // A refused name is turned away before names is asked, so no suffix is used up.
    if (!IsPlainName(newName)) {
        return RenamePlan{PlanKind::Refused, newName};
    }
    return RenamePlan{PlanKind::Rename, names.FirstFree(taken)};
}

} // namespace sorakin::conversion
