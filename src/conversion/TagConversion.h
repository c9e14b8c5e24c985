#pragma once
// Converts the text tags of one music file, field by field, and records every
// saved change in the restore log.

#include <string>
#include <vector>

#include "conversion/RecordWrite.h"

namespace sorakin {

class CApplication;

struct TagChange {
    std::string path;
    std::string field;
    std::string oldValue;
};

class CTagChangeList {
public:
    void Add(const std::string& path, const std::string& field, const std::string& oldValue);
    // The restore-log records of the changes, in the order added.
    std::vector<CRestoreLog::Change> Records() const;
    void Discard();
    bool Empty() const { return m_changes.empty(); }
    const std::vector<TagChange>& Changes() const { return m_changes; }

private:
    std::vector<TagChange> m_changes;
};

// The field names for a kind code, in their order (empty for kinds without a list).
const std::vector<std::string>& TagFieldsForKind(int kind);

// -1 saving failed (the file is as it was and its records are taken back);
// 0 nothing saved; otherwise the number of fields changed; -2 the user chose
// Abort when the records could not be written (nothing was saved). The records
// are in the restore log before the file is saved. reportedError
// (when given) is set when an error line was written for a failure that is not
// retried (load, a refused value, an ignored record).
int ConvertFileTags(CApplication& app, const std::string& path, bool* reportedError = nullptr);
// 1 when the field was changed and remembered, else 0.
int ConvertTagField(CApplication& app, const std::string& field, const std::string& path,
                    bool* reportedError = nullptr);

} // namespace sorakin
