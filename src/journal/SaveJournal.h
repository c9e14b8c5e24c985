// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Makes an in-place rewrite of a music file all-or-nothing: before the tag
// library rewrites the file, a full copy of its old bytes goes into a journal
// file; a failed rewrite, or one cut short by the death of the process, gets the
// old bytes put back into the same file (same inode, so mode, owner, extended
// attributes and hard links all stay). One rewrite at a time per journal path.

#include <string>

namespace sorakin::journal {

class SaveJournal {
public:
    explicit SaveJournal(std::string journalPath);
    // A save neither committed nor rolled back leaves its journal behind, as a
    // crash would: Recover finishes it at the next start.
    ~SaveJournal();
    SaveJournal(const SaveJournal&) = delete;
    SaveJournal& operator=(const SaveJournal&) = delete;

    // Before an in-place rewrite of path (a symbolic link is followed; the file
    // it leads to is recorded): copies the file's bytes, size, device, inode and
    // modification time into the journal and marks the journal complete. false
    // (errno set) when the copy could not be made: a journal already there, a
    // missing or unreadable file, a full disk... The rewrite must then not happen.
    // With sync, the journal and its folder entry are on disk before this returns.
    bool Begin(const std::string& path, bool sync);
    // After a successful rewrite: with sync, the rewritten file is flushed to
    // disk first, then the journal is removed and its folder synced (without,
    // the job's end syncs both file systems). false leaves the save open, so
    // that Rollback can still put the old bytes back.
    bool Commit(bool sync);
    // After a failed rewrite: puts the old bytes, size and modification time back
    // into the same file, flushes it, then removes the journal and syncs its
    // folder. false (errno set) keeps the journal on disk for Recover.
    bool Rollback();
    bool IsOpen() const { return m_journalFd >= 0; }

    enum class Recovery { Nothing, Restored, Discarded, Failed };
    // At program start, before any new save: finishes a save left behind by a
    // process that died. A journal that was never completed means the file was
    // never touched, so it is only removed (Discarded). A complete one has its old
    // bytes put back as Rollback does (Restored), but only into the file at the
    // recorded path with the recorded device and inode; when that file is gone or
    // is another file, nothing is written and the journal goes (Discarded).
    // Failed (errno set): the journal could not be read, the bytes could not be
    // put back or the journal could not be removed; the journal stays for a
    // later try, and trying again is always safe. A removed journal's folder is
    // synced before this returns. Only under the job lock.
    static Recovery Recover(const std::string& journalPath);

private:
    void Close();

    std::string m_journalPath;
    int m_journalFd = -1;
    int m_fileFd = -1; // the file being rewritten
};

} // namespace sorakin::journal
