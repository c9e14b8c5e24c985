// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/RollbackJournal.h"

#include "journal/Durability.h"
#include "platform/Checksum.h"
#include "platform/FileDescriptorIo.h"
#include "platform/FileSystem.h"
#include "platform/FolderSync.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace sorakin::journal {

namespace {

// Turns a JournalRecord into one flat byte string that ends in its own hash, and uses it to bring
// a half-updated file back to one consistent state. Serialize and Parse mirror each other field by
// field: Write stores what the first makes, Recover reads it through the second. Recover then lets
// HoldsNewBytes choose between flushing the file and calling RollBack, and unlinks the journal
// last. An instance holds just the path and the descriptor that Write opens; Recover and RollBack
// are static and work from their arguments.
constexpr std::string_view kMagic = "SORAKIN-ROLLBACK-2\n";
// Written by version 1.00, with its own hash; still read, so that an update it
// left is finished or rolled back, never taken for a torn journal.
constexpr std::string_view kLegacyMagic = "SORAKIN-ROLLBACK-1\n";

void PutNumber(std::string& out, std::uint64_t value) {
    // Little-endian, whatever the machine's order; appended in one piece.
    char bytes[8];
    for (int i = 0; i < 8; ++i) {
        // 0x0102 becomes the bytes 02 01 and six zeros, which Reader::Number turns back into
        // 0x0102.
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    out.append(bytes, sizeof bytes);
}

// Reads the journal's bytes in order; every read is checked against the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool Number(std::uint64_t& value) {
        // m_pos never passes the end, so this subtraction cannot wrap; Bytes relies on the same.
        if (m_bytes.size() - m_pos < 8) {
            return false;
        }
        value = 0;
        for (int i = 7; i >= 0; --i) {
            // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and set all
            // the higher bits of value.
            value = (value << 8) | static_cast<unsigned char>(m_bytes[m_pos + static_cast<std::size_t>(i)]);
        }
        m_pos += 8;
        return true;
    }
    bool Size(std::size_t& value) {
        std::uint64_t number = 0;
        // The 2^48 cap keeps later sums of an offset and a length far from overflow. A number
        // above it has already been consumed, so the caller must give up on the parse.
        if (!Number(number) || number > (std::uint64_t{1} << 48)) {
            return false;
        }
        value = static_cast<std::size_t>(number);
        return true;
    }
    bool Bytes(std::size_t length, std::string& out) {
        if (m_bytes.size() - m_pos < length) {
            return false;
        }
        out.assign(m_bytes.substr(m_pos, length));
        m_pos += length;
        return true;
    }
    std::size_t Position() const { return m_pos; }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

std::string Serialize(const JournalRecord& record) {
    // Just a reservation: the eight fixed numbers take 64 of these 72 bytes. Each written range
    // adds three numbers, each saved one two numbers and its bytes.
    std::size_t size = kMagic.size() + 8 * 9 + record.written.size() * 24;
    for (const SavedBytes& saved : record.saved) {
        size += 16 + saved.bytes.size();
    }
    std::string out;
    out.reserve(size);
    out += kMagic;
    PutNumber(out, record.device);
    PutNumber(out, record.inode);
    PutNumber(out, record.oldSize);
    PutNumber(out, record.newSize);
    PutNumber(out, record.created ? 1 : 0);
    PutNumber(out, record.saved.size());
    for (const SavedBytes& saved : record.saved) {
        PutNumber(out, saved.offset);
        PutNumber(out, saved.bytes.size());
        out += saved.bytes;
    }
    PutNumber(out, record.written.size());
    for (const WrittenRange& range : record.written) {
        PutNumber(out, range.offset);
        PutNumber(out, range.length);
        PutNumber(out, range.hash);
    }
    // The hash of everything before it tells a whole journal from a torn one.
    PutNumber(out, HashBytes(out));
    return out;
}

// Serves both the journal's closing hash and the range hashes, so legacyHash must be set before
// either is checked.
std::uint64_t HashOf(const JournalRecord& record, std::string_view bytes) {
    return record.legacyHash ? platform::LegacyWordChecksum(bytes) : HashBytes(bytes);
}

std::optional<JournalRecord> Parse(std::string_view bytes) {
    static_assert(kMagic.size() == kLegacyMagic.size());
    JournalRecord record;
    // On input shorter than the magic, substr gives a shorter view that compares unequal, so an
    // empty journal is refused here without an exception.
    record.legacyHash = bytes.substr(0, kLegacyMagic.size()) == kLegacyMagic;
    if (!record.legacyHash && bytes.substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    Reader reader(bytes.substr(kMagic.size()));
    std::uint64_t created = 0;
    std::size_t savedCount = 0;
    if (!reader.Number(record.device) || !reader.Number(record.inode) || !reader.Size(record.oldSize) ||
        !reader.Size(record.newSize) || !reader.Number(created) || !reader.Size(savedCount)) {
        return std::nullopt;
    }
    record.created = created != 0;
    // The count is not used to reserve memory: a nonsense value ends at the first read that runs
    // out of bytes.
    for (std::size_t i = 0; i < savedCount; ++i) {
        SavedBytes saved;
        std::size_t length = 0;
        if (!reader.Size(saved.offset) || !reader.Size(length) || !reader.Bytes(length, saved.bytes)) {
            return std::nullopt;
        }
        record.saved.push_back(std::move(saved));
    }
    std::size_t writtenCount = 0;
    if (!reader.Size(writtenCount)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < writtenCount; ++i) {
        WrittenRange range;
        if (!reader.Size(range.offset) || !reader.Size(range.length) || !reader.Number(range.hash)) {
            return std::nullopt;
        }
        record.written.push_back(range);
    }
    // Position counts from after the magic and must be taken before the hash is read. With no
    // saved or written ranges it is 56, so 19 + 56 = 75 bytes are hashed.
    const std::size_t hashed = kMagic.size() + reader.Position();
    std::uint64_t hash = 0;
    // Bytes after the hash are ignored, so a shorter record that Write puts over a longer one
    // still parses.
    if (!reader.Number(hash) || hash != HashOf(record, bytes.substr(0, hashed))) {
        return std::nullopt;
    }
    return record;
}

// Whether the file already holds every range the update writes, at its new size.
bool HoldsNewBytes(int fd, const JournalRecord& record, off_t size) {
    // With no written ranges, the size alone decides.
    if (static_cast<std::size_t>(size) != record.newSize) {
        return false;
    }
    std::string bytes;
    for (const WrittenRange& range : record.written) {
        bytes.resize(range.length);
        // A range that cannot be read counts as not written, which sends Recover to the rollback.
        if (!platform::ReadExactlyAt(fd, bytes.data(), range.length, range.offset) ||
            HashOf(record, bytes) != range.hash) {
            return false;
        }
    }
    return true;
}

bool Unlink(const std::string& path) {
    // A file already gone counts as removed, so a recovery that was interrupted after its unlink
    // can run again.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace

// Whoever fills WrittenRange::hash must use this function, since HoldsNewBytes compares against
// it. A different algorithm here would make journals already on disk look torn, unless they get a
// new magic as well.
std::uint64_t HashBytes(std::string_view bytes) {
    return platform::Checksum64(bytes);
}

RollbackJournal::RollbackJournal(std::string path) : m_path(std::move(path)) {}

// Closes without unlinking, so an unfinished update keeps its journal for Recover.
RollbackJournal::~RollbackJournal() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool RollbackJournal::Exists() const {
    struct stat status;
    // lstat also sees a dangling symbolic link, which would make the O_EXCL open in Write fail
    // too.
    return lstat(m_path.c_str(), &status) == 0;
}

bool RollbackJournal::Write(const JournalRecord& record, bool sync) {
    bool created = false;
    if (m_fd < 0) {
        // A journal left by a dead process is never overwritten: Recover comes first.
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            return false;
        }
        created = true;
    }
    if (!platform::WriteAllAt(m_fd, Serialize(record), 0)) {
        return false;
    }
    if (sync && (fdatasync(m_fd) != 0 || (created && !platform::SyncFolder(platform::FolderOf(m_path))))) {
        return false;
    }
    return true;
}

void RollbackJournal::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool RollbackJournal::Remove(bool sync) {
    // Resets m_fd, so that the next Write creates a new journal instead of writing into the
    // unlinked one.
    Close();
    if (!Unlink(m_path)) {
        return false;
    }
    return !sync || platform::SyncFolder(platform::FolderOf(m_path));
}

bool RollbackJournal::RollBack(int fd, const std::string& filePath, const JournalRecord& record) {
    // fd and the saved bytes play no part here; removing the name undoes the whole update.
    if (record.created) {
        return Unlink(filePath) && platform::SyncFolder(platform::FolderOf(filePath));
    }
    // Offsets are absolute, so a rollback cut short can be repeated from the start. After a cut
    // from 100 to 60 bytes, a saved range at 60 with 40 bytes grows the file again; after growth
    // to 150, ftruncate trims it back to 100.
    for (const SavedBytes& saved : record.saved) {
        if (!platform::WriteAllAt(fd, saved.bytes, saved.offset)) {
            return false;
        }
    }
    return ftruncate(fd, static_cast<off_t>(record.oldSize)) == 0 && fsync(fd) == 0;
}

RollbackJournal::Recovery RollbackJournal::Recover(const std::string& journalPath, const std::string& filePath) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(journalPath);
    if (!bytes) {
        // Reads the errno left by the failed read, so no other call may come between.
        return errno == ENOENT ? Recovery::Nothing : Recovery::Failed;
    }
    const std::optional<JournalRecord> record = Parse(*bytes);
    if (!record) {
        // Torn while it was written: the file was not touched yet.
        return Unlink(journalPath) ? Recovery::Nothing : Recovery::Failed;
    }
    const int fd = open(filePath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    struct stat status {};
    const bool opened = fd >= 0 && fstat(fd, &status) == 0;
    // A file the update created had no identity yet when the journal was written.
    const bool sameFile = record->created || (status.st_dev == record->device && status.st_ino == record->inode);
    if (!opened || !sameFile) {
        // The file is gone or is another file now: nothing of ours to finish.
        if (fd >= 0) {
            close(fd);
        } else if (errno != ENOENT) {
            return Recovery::Failed;
        }
        return Unlink(journalPath) ? Recovery::Nothing : Recovery::Failed;
    }
    // A finished update may still be only in memory (a killed process wrote it):
    // on disk either way before the journal goes.
    const bool finished = HoldsNewBytes(fd, *record, status.st_size);
    const bool onDisk = finished ? fsync(fd) == 0 : RollBack(fd, filePath, *record);
    // close may change errno, which the caller reads after Failed.
    const int error = errno;
    close(fd);
    if (!onDisk) {
        errno = error;
        return Recovery::Failed;
    }
    // Comes after the file is on disk: until then the journal is the one copy of the old bytes.
    // The folder sync keeps a power cut from bringing back a journal that could then undo a later
    // update.
    if (!Unlink(journalPath) || !platform::SyncFolder(platform::FolderOf(journalPath))) {
        return Recovery::Failed;
    }
    return finished ? Recovery::Finished : Recovery::RolledBack;
}

} // namespace sorakin::journal
