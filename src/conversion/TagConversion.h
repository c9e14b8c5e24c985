// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Converts the text tags of one music file, field by field, and records every
// saved change in the restore log.

#include <string>
#include <vector>

#include "conversion/SortReadings.h"
#include "restore/CRestoreLog.h"
#include "tagbinding/TagKind.h"

namespace sorakin::conversion {

struct ItemContext;

struct TagChange {
    std::string path;
    std::string field;
    std::string oldValue;
};

// The changes of one file, kept until they are recorded and saved.
class CTagChangeList {
public:
    void Add(const std::string& path, const std::string& field, const std::string& oldValue);
    // The restore-log records of the changes, in the order added.
    std::vector<restore::CRestoreLog::Change> Records() const;
    bool Empty() const { return m_changes.empty(); }
    const std::vector<TagChange>& Changes() const { return m_changes; }

private:
    std::vector<TagChange> m_changes;
};

// The field names of a kind, in their order (empty for kinds without a list).
const std::vector<std::string>& TagFieldsForKind(tagbinding::TagKind kind);
// The name under which the tag library shows a field's value at position 2, 3, ...
// ("IART_v2#2"): each value of a field that holds several is converted on its own.
std::string MoreValueField(const std::string& field, std::size_t position);

enum class TagSave {
    NothingToSave, // tags off, no tag library, not loadable, or nothing changed
    Saved,         // the records are in the log and the file is saved
    SaveFailed,    // the file is as it was and its records are taken back
    Aborted,       // the records could not be written and the user chose Abort; nothing was saved
    NotPutBack,    // the save failed and the file could not be put back: its records stay, the job ends
};

struct TagResult {
    TagSave save = TagSave::NothingToSave;
    int changedFields = 0; // of a saved file
    bool operator==(const TagResult&) const = default;
};

// An error line for each tag of the loaded file that the library leaves alone:
// the file, the tag and why. reportedError (when given) is set when there is one.
void ReportLeftAloneTags(const ItemContext& job, const std::string& path, bool* reportedError = nullptr);

// The error line of a failed save (saved: CTagLibrary::Save's result): what
// failed, the file and why.
void ReportSaveFailure(const ItemContext& job, int saved, const std::string& path);

// The records are in the restore log before the file is saved. reportedError
// (when given) is set when an error line was written for a failure that is not
// retried (load, a field that cannot be read, a refused value, an ignored record).
// readings (when given) receives the file's sort readings as they stood
// before the conversion (see SortReadings), from the same load.
TagResult ConvertFileTags(const ItemContext& job, const std::string& path, bool* reportedError = nullptr,
                          SortReadings* readings = nullptr);
// true when the field was changed and added to changes.
bool ConvertTagField(const ItemContext& job, const std::string& field, const std::string& path, CTagChangeList& changes,
                     bool* reportedError = nullptr);

} // namespace sorakin::conversion
