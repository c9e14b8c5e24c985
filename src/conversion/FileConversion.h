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

// ConvertPath's result, and whether an error was reported for the item (a
// refused path, an error line, a failure the user chose to ignore).
struct ItemResult {
    int code = 0;
    bool failed = false;
};
ItemResult ConvertItem(CApplication& app, const std::string& path);

// The new name of a name part, as the rename would use it before a clash
// suffix: converter, one space before the extension removed, file-name table.
std::string ConvertName(CApplication& app, const std::string& name);

// 1 renamed and recorded; 0 same name; -1 failed; -2 renamed, but its restore
// record could not be written and the user chose Abort: the old name is then
// put back. Applies the file-name table to newName first. folder ends with "/"
// (or is empty for a bare name).
int RenameItem(CApplication& app, const std::string& folder, const std::string& oldName, const std::string& newName);
void RemoveSpaceBeforeExtension(std::string& name);
BoxAnswer AskWriteFailure(CApplication& app, const std::string& path);
// The same box for a converted name the file system cannot hold (over 255 bytes).
BoxAnswer AskNameTooLong(CApplication& app, const std::string& path);

// base with "(n)" before its last "." (a dot that begins the name does not
// count), or at its end when it has none.
std::string InsertClashSuffix(const std::string& base, int n);

} // namespace sorakin
