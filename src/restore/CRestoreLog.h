// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The restore log sorakin.log in the start folder: numbered entries of change
// records (Path, Type, Data), one entry per conversion job, undone newest first.
// This class owns the file's format. Every update of the file is all-or-nothing
// even when the process dies in the middle of it (a rollback journal beside the
// log, finished by Recover at the next start), and a record is written before
// the change it describes is made.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "journal/JournaledIniFile.h"
#include "platform/Environment.h"

namespace sorakin::restore {

class CRestoreLog {
public:
    static constexpr const char* kFileName = "sorakin.log";
    static constexpr const char* kRenameType = "FILE";
    // A tag field whose name equals kRenameType is recorded under this type, so
    // that the restore never takes it for a rename.
    static constexpr const char* kTagTypePrefix = "TAG:";
    // What a summary shows for a value the log has lost.
    static constexpr const char* kDamagedText = "damaged";

    using Clock = std::function<platform::LocalTime()>;

    struct Change {
        std::string path;
        std::string type;
        std::string data;
    };

    // One record as read back; a record with a missing or empty key is damaged
    // and must never be acted on.
    struct Record {
        std::string path;
        std::string type;
        std::string data; // unescaped
        std::string missingKey;
        bool Damaged() const { return !missingKey.empty(); }
    };

    // The newest entry: its number and how many records it has. A number or
    // count the log does not hold in a readable form, or that the keys present
    // do not bear out (a job above nIndex, records beyond the count), is
    // damaged: the raw text is kept for the report, and what the keys present
    // allow is used instead.
    struct Entry {
        int number = 0;
        std::optional<std::string> damagedIndex;
        int count = 0;
        std::optional<std::string> damagedCount;
    };

    explicit CRestoreLog(const std::string& startFolder);

    const std::string& Path() const { return m_file.Path(); }
    std::string JournalPath() const { return m_file.JournalPath(); }
    int Index() const { return m_index; }

    // Finishes an update that a process left when it died. Only while this
    // program holds the job (no other process writes the log).
    bool Recover();
    // Set while the log's journal could not be finished: every write of the log
    // is refused until a Recover finishes it.
    const std::optional<journal::JournalStop>& Stop() const { return m_file.Stop(); }
    // What a failed write names (messages::texts::kLogWriteFailed): the log,
    // and the journal and its reason while stopped.
    std::string WriteErrorSubject() const;
    // Each record on disk before its change is made, instead of at the job's end.
    void SetSyncEachChange(bool sync) { m_file.SetSyncEachUpdate(sync); }
    // Every update so far on disk (the end of a job).
    bool Sync() { return m_file.Sync(); }

    // Conversion: an entry, its records (written before their changes), and
    // the records of changes that did not happen taken back.
    // false when the entry's number could not be written: the first record
    // writes it again, but the failure is reported.
    bool BeginEntry();
    // false when the record could not be written; the log is then as before.
    bool RecordChange(const std::string& path, const std::string& type, const std::string& data);
    bool RecordChanges(std::span<const Change> changes);
    // The newest record's Data becomes data (a rename that tries another name).
    bool ReplaceLastData(const std::string& data);
    // Removes the records from number first on, as if never written.
    bool DropRecordsFrom(int first);
    int RecordCount() const { return m_count; }
    // Takes back the entry of a job that changed nothing; false when the
    // number could not be written back.
    bool PopEntry();

    // Restore: the newest entry, its records, and their removal.
    bool HasEntry();
    Entry NewestEntry();
    Record ReadRecord(int n, int i) const;
    // Record i was undone: the entry keeps records 0 to i-1.
    bool RemoveRecord(int n, int i);
    // Records first to end-1 were undone: the entry keeps records 0 to first-1.
    bool RemoveRecords(int n, int first, int end);
    // The entry keeps records 0 to count-1.
    bool KeepRecords(int n, int count);
    // The entry is gone; the one before it is the newest.
    bool RemoveEntry(int n);
    // The entry's date, nullopt when the log does not hold it.
    std::optional<std::string> DateOf(int n) const;
    // An entry's date as the log writes it ("2026年12月17日13時42分49秒"), and
    // back: nullopt for a text that is not a date written so.
    static std::string FormatDate(const platform::LocalTime& time);
    static std::optional<platform::LocalTime> ParseDate(std::string_view text);

    // false when the file could not be removed.
    bool DeleteLog();

    // The log may have been changed by another Sorakin process (the command line
    // and the desktop program share it): take the file's entry number.
    void RefreshIndex();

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

    // A number as the log writes it: decimal digits, 0 to 2^31-1.
    static std::optional<int> ParseNumber(std::string_view text);

private:
    // Reads and writes single keys, and sets the clock (the tests' support).
    friend class LogKeyAccess;

    // The newest entry's number as the file gives it (after a Refresh).
    Entry ReadIndex() const;
    // The highest entry number above `above` that holds a count, a date or a
    // record; 0 when none does.
    int HighestLiveEntry(int above) const;
    // The highest record number of entry n (-1 when none).
    int HighestRecord(int n) const;
    // Keys of entry n that stand where they cannot be read (after a lost
    // section line): then the entry is damaged, not empty.
    bool KeysOutsideData(int n) const;
    // No count, date or record of entry n anywhere: a job that ended, or
    // died, before its first record.
    bool IsEmptyEntry(int n) const;

    // An update of the file that writes keys of entry n alone (0: none), which
    // keeps the bound of the entry numbers. refreshed: the caller took the
    // file's state with Refresh just before.
    bool UpdateEntry(int n, std::span<const journal::JournaledIniFile::KeyWrite> writes, bool refreshed = false);

    mutable journal::JournaledIniFile m_file;
    // No key of [data] names an entry above this number, in the copy of the
    // file of this version: counted by a scan, raised by our own updates.
    mutable int m_entryBound = 0;
    mutable std::optional<std::uint64_t> m_boundVersion;
    Clock m_clock;
    int m_index = 0;
    int m_count = 0;
    bool m_datePending = true;
    std::string m_entryDate;     // the current entry's date, once written
    bool m_indexPending = false; // nIndex of the current entry still to be written
};

} // namespace sorakin::restore
