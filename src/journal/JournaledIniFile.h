// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An INI file kept open and parsed, whose updates are all-or-nothing even when
// the process dies in the middle of one: each update (any number of keys, in
// any sections) is journaled in "<file>-journal" before the file is touched,
// and written as the fewest writes (an append, the changed bytes, or the tail
// from the first moved byte). The INI rules are those of the profile functions.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "ini/IniDocument.h"
#include "journal/JournalStop.h"
#include "journal/RollbackJournal.h"
#include "platform/FileIdentity.h"

namespace sorakin::journal {

class JournaledIniFile {
public:
    struct KeyWrite {
        std::string_view section;
        std::string_view key;
        std::optional<std::string_view> value; // nullopt deletes the key
    };

    explicit JournaledIniFile(std::string path);
    ~JournaledIniFile();
    JournaledIniFile(const JournaledIniFile&) = delete;
    JournaledIniFile& operator=(const JournaledIniFile&) = delete;

    const std::string& Path() const { return m_path; }
    std::string JournalPath() const { return m_path + "-journal"; }

    // Finishes an update that a process left when it died. Only while no other
    // process updates the file (under the job lock). Failed stops every update
    // (see Stop); a later Recover that finishes the journal lifts the stop.
    RollbackJournal::Recovery Recover();
    // Set while a journal could not be finished: one left behind that Recover
    // could not read, apply or remove, one that Recover has not seen yet, or
    // the journal of an update whose rollback failed. Every update is refused
    // meanwhile, and the journal stays.
    const std::optional<JournalStop>& Stop() const { return m_stop; }

    // Takes the file as it is on disk when it changed since the last look (one
    // stat when it did not). Reads below use the copy taken.
    void Refresh();
    bool Exists() const { return m_exists; }
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // The whole text of the copy.
    const std::string& Bytes() const { return m_document.Bytes(); }
    // Counts every change of the copy (taken from the file again, or edited by
    // an update), so that what a caller worked out from it can be kept while
    // the number stays.
    std::uint64_t Version() const { return m_version; }
    // The key names of a section, in file order.
    void ForEachKey(std::string_view section, const std::function<void(std::string_view)>& visit) const;

    // Every write or none (a write that already holds changes nothing). The file
    // is created when missing. false when a name or value cannot be written, or
    // the file cannot, or while stopped; the file is then as it was, or, when
    // the rollback of a failed write failed too, as its journal describes.
    // refresh false: the caller took the file's state with Refresh just before.
    bool Update(std::span<const KeyWrite> writes, bool refresh = true);
    // With each update on disk before Update returns (for hardware that loses
    // power); otherwise Sync puts them there.
    void SetSyncEachUpdate(bool sync) { m_syncEach = sync; }
    // The updates so far on disk; the journal is removed. false while stopped.
    bool Sync();
    // Removes the file (and a journal); false when it could not be removed,
    // and while stopped.
    bool Delete();

private:
    void Close();
    bool Load(int fd);
    // Puts the record's ranges of the copy into the file (the journal is written).
    bool Write(const JournalRecord& record);
    // Room on the disk for the record's growth, before anything is written.
    bool Reserve(const JournalRecord& record);
    static constexpr std::size_t kReserveAhead = 32 * 1024;

    // Every update is refused until Recover finishes the journal.
    void Halt(JournalStop stop);

    std::string m_path;
    RollbackJournal m_journal;
    std::optional<JournalStop> m_stop;
    ini::IniDocument m_document;
    std::uint64_t m_version = 0;
    platform::FileIdentity m_identity;
    std::size_t m_allocated = 0; // bytes the file system has given the file
    bool m_ownWrite = false;     // our update changed the file's times since we took them
    int m_fd = -1;
    bool m_exists = false;
    bool m_writable = false;
    bool m_syncEach = false;
    bool m_unsynced = false;   // updated since the last Sync
    bool m_createdNow = false; // created since the last Sync: its folder entry needs a sync too
};

} // namespace sorakin::journal
