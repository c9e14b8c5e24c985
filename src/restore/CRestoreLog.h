#pragma once
// The restore log sorakin.log in the start folder: numbered entries of change
// records (Path, Type, Data), one entry per conversion job, undone newest first.

#include <string>

namespace sorakin {

class IUserInterface;

class CRestoreLog {
public:
    static constexpr const char* kFileName = "sorakin.log";
    static constexpr const char* kRenameType = "FILE";

    CRestoreLog(const std::string& startFolder, IUserInterface& ui);

    const std::string& Path() const { return m_path; }
    int Index() const { return m_index; }

    int BeginEntry();
    // false when the record could not be written to the file.
    bool RecordChange(const std::string& path, const std::string& type, const std::string& data);
    int PopEntry();
    bool HasEntry() const;
    int GetSummary(std::string& out) const;
    int DeleteLog();
    void UpdateRestoreControls();

    // Key access for the restore job.
    std::string ReadText(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInt(const std::string& section, const std::string& key, int def) const;
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool RemoveKey(const std::string& section, const std::string& key);

private:
    std::string m_path;
    IUserInterface& m_ui;
    int m_index = 0;
    int m_count = 0;
    bool m_datePending = true;
};

} // namespace sorakin
