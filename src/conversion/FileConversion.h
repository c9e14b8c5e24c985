#pragma once
// Converts one file or folder: its tags, then its name, and renames it on disk
// without ever replacing an existing item.

#include <string>

namespace sorakin {

class CApplication;
enum class BoxAnswer;

// 1 renamed or tags changed; 0 nothing changed; -1 aborted with nothing of this
// item changed; -2 aborted at the rename after its tags were changed.
int ConvertPath(CApplication& app, const std::string& path);
// 1 renamed and recorded; 0 same name; -1 failed.
int RenameItem(CApplication& app, const std::string& folder, const std::string& oldName, const std::string& newName);
void RemoveSpaceBeforeExtension(std::string& name);
BoxAnswer AskWriteFailure(CApplication& app, const std::string& path);

} // namespace sorakin
