#pragma once
// Converts the text tags of one music file, field by field, and records every
// saved change in the restore log.

#include <string>
#include <vector>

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
    // Writes every record, in order, through the restore log; false when one
    // could not be written.
    bool Commit(CApplication& app);
    void Discard();
    bool Empty() const { return m_changes.empty(); }

private:
    std::vector<TagChange> m_changes;
};

// The field names for a kind code, in their order (empty for kinds without a list).
const std::vector<std::string>& TagFieldsForKind(int kind);

// -1 saving failed; 0 nothing saved; otherwise the number of fields changed.
int ConvertFileTags(CApplication& app, const std::string& path);
int ConvertTagField(CApplication& app, const std::string& field, const std::string& path);

} // namespace sorakin
