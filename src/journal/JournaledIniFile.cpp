// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/JournaledIniFile.h"

#include "ini/IniText.h"
#include "journal/Durability.h"
#include "journal/EditTracker.h"
#include "platform/FileDescriptorIo.h"
#include "platform/FolderSync.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace sorakin::journal {

namespace {

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsWritable(const JournaledIniFile::KeyWrite& write) {
    return !HasLineBreak(write.section) && !HasLineBreak(write.key) && (!write.value || !HasLineBreak(*write.value)) &&
           ini::IsWritableSectionName(ini::TrimBlanks(write.section)) &&
           ini::IsWritableKeyName(ini::TrimBlanks(write.key));
}

} // namespace

JournaledIniFile::JournaledIniFile(std::string path) : m_path(std::move(path)), m_journal(m_path + "-journal") {}

JournaledIniFile::~JournaledIniFile() {
    // Not a crash: the updates are whole, and the journal has no more use.
    Sync();
    Close();
}

void JournaledIniFile::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    m_exists = false;
    m_writable = false;
    m_identity = platform::FileIdentity{};
    m_allocated = 0;
    m_ownWrite = false;
}

RollbackJournal::Recovery JournaledIniFile::Recover() {
    // A journal this program still holds (an update whose rollback failed) is
    // finished as a dead process's would be.
    m_journal.Close();
    const RollbackJournal::Recovery result = RollbackJournal::Recover(JournalPath(), m_path);
    if (result == RollbackJournal::Recovery::Failed) {
        m_stop = JournalStop::FromError(JournalPath(), errno);
    } else {
        m_stop.reset();
    }
    if (result != RollbackJournal::Recovery::Nothing) {
        Close(); // read again, whatever the recovery did
    }
    return result;
}

bool JournaledIniFile::Load(int fd) {
    // A file that changes while it is read (another program) is read again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat before;
        struct stat after;
        std::string bytes;
        if (fstat(fd, &before) != 0 || !platform::ReadAll(fd, bytes) || fstat(fd, &after) != 0) {
            return false;
        }
        if (platform::FileIdentity::Of(before) == platform::FileIdentity::Of(after) &&
            static_cast<off_t>(bytes.size()) == after.st_size) {
            m_document.Load(std::move(bytes));
            ++m_version;
            m_identity = platform::FileIdentity::Of(after);
            m_allocated = static_cast<std::size_t>(after.st_blocks) * 512;
            return true;
        }
    }
    return false;
}

void JournaledIniFile::Refresh() {
    struct stat status;
    if (stat(m_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        if (m_exists || m_fd >= 0) {
            Close();
        }
        m_document.Load(std::string());
        ++m_version;
        return;
    }
    const platform::FileIdentity now = platform::FileIdentity::Of(status);
    if (m_exists && (now == m_identity || (m_ownWrite && now.SameFile(m_identity) && now.size == m_identity.size))) {
        // After our own update only the times are new to us: take them now.
        m_identity = now;
        m_allocated = static_cast<std::size_t>(status.st_blocks) * 512;
        m_ownWrite = false;
        return;
    }
    Close();
    m_fd = open(m_path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    m_writable = m_fd >= 0;
    if (m_fd < 0) {
        m_fd = open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (m_fd < 0 || !Load(m_fd)) {
        Close();
        m_document.Load(std::string());
        ++m_version;
        return;
    }
    m_exists = true;
}

std::optional<std::string_view> JournaledIniFile::Find(std::string_view section, std::string_view key) const {
    return m_document.Find(section, key);
}

void JournaledIniFile::ForEachKey(std::string_view section, const std::function<void(std::string_view)>& visit) const {
    m_document.ForEachKey(section, visit);
}

bool JournaledIniFile::Write(const JournalRecord& record) {
    const std::string& bytes = m_document.Bytes();
    // Room is asked for only beyond what the file already has, and a good
    // stretch ahead, so that a job of many records asks seldom.
    bool ok = record.newSize <= record.oldSize || record.newSize <= m_allocated || Reserve(record);
    for (const WrittenRange& range : record.written) {
        ok = ok && platform::WriteAllAt(m_fd, std::string_view(bytes).substr(range.offset, range.length), range.offset);
    }
    ok = ok && (record.newSize >= record.oldSize || ftruncate(m_fd, static_cast<off_t>(record.newSize)) == 0);
    ok = ok && (!m_syncEach ||
                (fdatasync(m_fd) == 0 && (!record.created || platform::SyncFolder(platform::FolderOf(m_path)))));
    if (!ok) {
        const int error = errno;
        // Rolled back here and now, and on disk: the journal has nothing more to
        // undo. A rollback that fails leaves the journal to Recover.
        if (!RollbackJournal::RollBack(m_fd, m_path, record) || !m_journal.Remove(true)) {
            Halt(JournalStop::FromError(JournalPath(), errno));
        }
        errno = error;
    }
    return ok;
}

bool JournaledIniFile::Reserve(const JournalRecord& record) {
    // A disk with less room than the stretch asked for is full for a log of
    // this kind: the update fails and says so, as when the room for the
    // update itself is missing.
    const std::size_t length = std::max(record.newSize - record.oldSize, kReserveAhead);
    if (fallocate(m_fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(record.oldSize), static_cast<off_t>(length)) == 0) {
        m_allocated = std::max(m_allocated, record.oldSize + length);
        return true;
    }
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
        // A file system that cannot reserve room is written to all the same,
        // without asking again.
        m_allocated = std::numeric_limits<std::size_t>::max();
        return true;
    }
    return errno == EINTR;
}

void JournaledIniFile::Halt(JournalStop stop) {
    m_journal.Close();
    m_stop = std::move(stop);
}

bool JournaledIniFile::Update(std::span<const KeyWrite> writes, bool refresh) {
    for (const KeyWrite& write : writes) {
        if (!IsWritable(write)) {
            return false;
        }
    }
    if (!m_stop && !m_journal.IsOpen() && m_journal.Exists()) {
        // Left by a process that died, or written by one that updates the file
        // now: only Recover, under the job lock, may finish it.
        Halt(JournalStop{JournalPath(), "left by an update that did not end, and not finished yet"});
    }
    if (m_stop) {
        errno = EBUSY;
        return false;
    }
    if (refresh || !m_journal.IsOpen()) {
        Refresh();
    }
    const bool anyValue = std::any_of(writes.begin(), writes.end(), [](const KeyWrite& w) { return w.value; });
    if (!m_exists && !anyValue) {
        return true; // deleting keys of a file that is not there changes nothing
    }
    EditTracker tracker(m_document.Bytes().size());
    bool changes = false;
    std::vector<std::pair<std::string_view, std::string_view>> newKeys;
    for (std::size_t w = 0; w < writes.size();) {
        // Values of one section in a row (the records of a job) are added in
        // one edit when the section holds none of their keys yet.
        const std::string_view section = ini::TrimBlanks(writes[w].section);
        newKeys.clear();
        for (std::size_t r = w; r < writes.size() && writes[r].value && ini::TrimBlanks(writes[r].section) == section;
             ++r) {
            newKeys.emplace_back(ini::TrimBlanks(writes[r].key), *writes[r].value);
        }
        ini::IniEdit edit;
        std::size_t done = 1;
        if (newKeys.size() > 1) {
            edit = m_document.PlanNewKeys(section, newKeys);
            done = edit.changes ? newKeys.size() : 1;
        }
        if (!edit.changes) {
            edit = m_document.PlanWrite(section, ini::TrimBlanks(writes[w].key), writes[w].value);
        }
        w += done;
        if (!edit.changes) {
            continue;
        }
        tracker.Before(m_document.Bytes(), edit.offset, edit.erase, edit.text.size());
        m_document.Apply(edit);
        ++m_version;
        changes = true;
    }
    if (!changes) {
        return true;
    }
    // A file the update creates is named in the journal before it exists, so
    // that a crash right after its creation still leads to its removal.
    const bool created = !m_exists;
    if (!created && (m_fd < 0 || !m_writable)) {
        Close(); // the copy holds the edits: take the file again next time
        return false;
    }
    JournalRecord record = tracker.Record(m_document.Bytes());
    record.created = created;
    if (!created) {
        record.device = m_identity.device;
        record.inode = m_identity.inode;
    }
    if (!m_journal.Write(record, m_syncEach)) {
        // The file was not touched: a torn journal of ours goes too, after the
        // updates before it are on disk. A journal that could not be made is
        // not ours to remove.
        const int error = errno;
        if (m_journal.IsOpen() && (m_fd < 0 || fsync(m_fd) == 0) && !m_journal.Remove(m_syncEach)) {
            Halt(JournalStop::FromError(JournalPath(), errno));
        }
        Close();
        errno = error;
        return false;
    }
    if (created) {
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        m_writable = m_fd >= 0;
        if (m_fd < 0) {
            Close();
            return false;
        }
    }
    struct stat status;
    if (!Write(record) || (created && fstat(m_fd, &status) != 0)) {
        Close();
        return false;
    }
    if (created) {
        m_identity = platform::FileIdentity::Of(status);
    }
    // The next Refresh takes the times this write gave the file.
    m_identity.size = static_cast<off_t>(record.newSize);
    m_ownWrite = true;
    m_exists = true;
    m_unsynced = true;
    m_createdNow = m_createdNow || created;
    return true;
}

bool JournaledIniFile::Sync() {
    if (m_stop) {
        return false; // the journal waits for Recover
    }
    if (!m_unsynced) {
        return true;
    }
    bool ok = m_fd >= 0 && fsync(m_fd) == 0;
    if (ok && m_createdNow) {
        ok = platform::SyncFolder(platform::FolderOf(m_path));
    }
    // Only once the updates are on disk may the journal that could undo them go.
    ok = ok && m_journal.Remove(m_syncEach);
    if (ok) {
        m_unsynced = false;
        m_createdNow = false;
    }
    return ok;
}

bool JournaledIniFile::Delete() {
    if (m_stop) {
        return false; // the journal waits for Recover
    }
    Close();
    m_document.Load(std::string());
    ++m_version;
    const bool removed = unlink(m_path.c_str()) == 0;
    m_journal.Remove(false);
    m_unsynced = false;
    m_createdNow = false;
    return removed;
}

} // namespace sorakin::journal
