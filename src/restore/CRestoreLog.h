#pragma once
// The restore log sorakin.log in the start folder: numbered entries of change
// records (Path, Type, Data), one entry per conversion job, undone newest first.

#include <functional>
#include <string>

#include "platform/Environment.h"

namespace sorakin {

class IUserInterface;

class CRestoreLog {
public:
    static constexpr const char* kFileName = "sorakin.log";
    static constexpr const char* kRenameType = "FILE";
    // A tag field whose name equals kRenameType is recorded under this type, so
    // that the restore never takes it for a rename.
    static constexpr const char* kTagTypePrefix = "TAG:";
    // Error line for a failed write of the log; the log's full path follows.
    static constexpr const char* kWriteErrorLine = "[◆エラー]復元ログ sorakin.log の書き込み失敗 : ";

    using Clock = std::function<platform::LocalTime()>;

    CRestoreLog(const std::string& startFolder, IUserInterface& ui);

    const std::string& Path() const { return m_path; }
    int Index() const { return m_index; }

    int BeginEntry();
    // false when the record could not be written to the file; the record is then
    // not counted, and calling again writes the same record number.
    bool RecordChange(const std::string& path, const std::string& type, const std::string& data);
    int PopEntry();
    bool HasEntry() const;
    int GetSummary(std::string& out);
    int DeleteLog();
    void UpdateRestoreControls();

    // The log may have been changed by another Sorakin process (the command line
    // and the desktop program share it): take the file's entry number.
    void RefreshIndex();

    // Key access for the restore job.
    std::string ReadText(const std::string& section, const std::string& key, const std::string& def) const;
    int ReadInt(const std::string& section, const std::string& key, int def) const;
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteText(const std::string& section, const std::string& key, const std::string& value);
    bool RemoveKey(const std::string& section, const std::string& key);

    // Key names of entry n and its record i.
    static std::string CountKey(int n);
    static std::string DateKey(int n);
    static std::string PathKey(int n, int i);
    static std::string TypeKey(int n, int i);
    static std::string DataKey(int n, int i);

    // The type recorded for a tag field, and back: empty when the type is a rename.
    static std::string TagType(const std::string& field);
    static bool IsRenameType(const std::string& type) { return type == kRenameType; }
    static std::string FieldOfTagType(const std::string& type);

    // Line breaks are escaped as "%CR%" and "%LF%"; a "%" that would otherwise
    // start one of the escapes is written "%PC%", so every value reads back exactly.
    static std::string EscapeData(const std::string& data);
    static std::string UnescapeData(const std::string& text);

    // For tests: the clock that dates an entry's first record.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    // The file's "nIndex"; 0 when there is none.
    int ReadIndex() const;

    std::string m_path;
    IUserInterface& m_ui;
    Clock m_clock;
    int m_index = 0;
    int m_count = 0;
    bool m_datePending = true;
    bool m_indexPending = false; // nIndex of the current entry still to be written
};

} // namespace sorakin
