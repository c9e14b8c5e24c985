// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/SaveJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

#include "journal/Durability.h"
#include "platform/Checksum.h"
#include "platform/FileDescriptorIo.h"
#include "platform/FolderSync.h"

namespace sorakin::journal {

namespace {

// Journal layout: this header, the recorded path, zeros up to the next block
// boundary (so that copy_file_range may share blocks instead of copying them),
// then the file's old bytes. The header goes in first with complete = 0 and no
// checksum; complete = 1 and the checksum of header and path are written last,
// after all of the data, so a journal cut short anywhere never counts as complete.
constexpr char kMagic[8] = {'S', 'K', 'T', 'A', 'G', 'S', 'V', '2'};
// Written by version 1.00 with its own checksum: still read, so that a save it
// left complete is put back and not taken for one cut short.
constexpr char kLegacyMagic[8] = {'S', 'K', 'T', 'A', 'G', 'S', 'V', '1'};
constexpr std::uint64_t kBlock = 4096;
constexpr std::uint32_t kMaxPathLength = 65536;
constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kKernelChunk = 1 << 30;

struct Header {
    char magic[8];
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::int64_t mtimeSeconds;
    std::int64_t mtimeNanoseconds;
    std::uint32_t pathLength;
    std::uint32_t complete;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 64 && std::is_trivially_copyable_v<Header>, "the header has no padding");
// complete and checksum, the part that marks the journal complete
constexpr std::size_t kTailOffset = offsetof(Header, complete);

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            const int error = errno;
            close(m_fd);
            errno = error;
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

std::string_view BytesOf(const Header& header) {
    return std::string_view(reinterpret_cast<const char*>(&header), sizeof header);
}

std::uint64_t Checksum(Header header, std::string_view path) {
    header.checksum = 0;
    std::string bytes(BytesOf(header));
    bytes += path;
    if (std::memcmp(header.magic, kLegacyMagic, sizeof kLegacyMagic) == 0) {
        return platform::LegacyByteChecksum(bytes, platform::kLegacyByteChecksumStart);
    }
    return platform::Checksum64(bytes);
}

std::uint64_t DataOffset(std::uint32_t pathLength) {
    return (sizeof(Header) + pathLength + kBlock - 1) / kBlock * kBlock;
}

// Copies length bytes between two files at the given offsets: in the kernel
// where it can, else through a buffer. A source that ends early is an error.
bool CopyRange(int from, std::uint64_t fromOffset, int to, std::uint64_t toOffset, std::uint64_t length) {
    bool inKernel = true;
    std::vector<char> buffer;
    while (length > 0) {
        ssize_t moved = 0;
        if (inKernel) {
            auto in = static_cast<off_t>(fromOffset);
            auto out = static_cast<off_t>(toOffset);
            moved = copy_file_range(from, &in, to, &out, std::min<std::uint64_t>(length, kKernelChunk), 0);
            // Across file systems, on some file systems, and where the kernel
            // reports nothing copied for a file that has bytes: copy by hand.
            if (moved == 0 ||
                (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))) {
                inKernel = false;
                continue;
            }
        } else {
            buffer.resize(kBufferSize);
            moved = pread(from, buffer.data(), std::min<std::uint64_t>(length, buffer.size()),
                          static_cast<off_t>(fromOffset));
            if (moved > 0 && !platform::WriteAllAt(to, std::string_view(buffer.data(), static_cast<std::size_t>(moved)),
                                                   static_cast<std::size_t>(toOffset))) {
                return false;
            }
        }
        if (moved < 0 && errno == EINTR) {
            continue;
        }
        if (moved <= 0) {
            if (moved == 0) {
                errno = EIO;
            }
            return false;
        }
        fromOffset += static_cast<std::uint64_t>(moved);
        toOffset += static_cast<std::uint64_t>(moved);
        length -= static_cast<std::uint64_t>(moved);
    }
    return true;
}

// The old bytes, size and modification time back into the open file, on disk.
bool PutBack(int journalFd, const Header& header, int fileFd) {
    const timespec times[2] = {{0, UTIME_OMIT},
                               {static_cast<time_t>(header.mtimeSeconds), static_cast<long>(header.mtimeNanoseconds)}};
    return CopyRange(journalFd, DataOffset(header.pathLength), fileFd, 0, header.size) &&
           ftruncate(fileFd, static_cast<off_t>(header.size)) == 0 && futimens(fileFd, times) == 0 &&
           fsync(fileFd) == 0;
}

enum class JournalState { Complete, Incomplete, Unreadable };

JournalState ReadJournal(int fd, Header& header, std::string& path) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return JournalState::Unreadable;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return JournalState::Unreadable;
    }
    const auto journalSize = static_cast<std::uint64_t>(status.st_size);
    if (journalSize < sizeof header) {
        return JournalState::Incomplete;
    }
    if (!platform::ReadExactlyAt(fd, reinterpret_cast<char*>(&header), sizeof header, 0)) {
        return JournalState::Unreadable;
    }
    const bool knownMagic = std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 ||
                            std::memcmp(header.magic, kLegacyMagic, sizeof kLegacyMagic) == 0;
    if (!knownMagic || header.complete != 1 || header.pathLength == 0 || header.pathLength > kMaxPathLength ||
        journalSize < sizeof header + header.pathLength) {
        return JournalState::Incomplete;
    }
    path.assign(header.pathLength, '\0');
    if (!platform::ReadExactlyAt(fd, path.data(), path.size(), sizeof header)) {
        return JournalState::Unreadable;
    }
    const std::uint64_t dataOffset = DataOffset(header.pathLength);
    if (header.checksum != Checksum(header, path) || journalSize < dataOffset ||
        journalSize - dataOffset != header.size) {
        return JournalState::Incomplete;
    }
    return JournalState::Complete;
}

bool SameFile(const struct stat& status, const Header& header) {
    return S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_dev) == header.device &&
           static_cast<std::uint64_t>(status.st_ino) == header.inode;
}

// The journal goes, and its folder entry with it: a journal brought back by a
// power cut would undo the saves made after it.
bool Unlink(const std::string& journalPath) {
    return unlink(journalPath.c_str()) == 0 && platform::SyncFolder(platform::FolderOf(journalPath));
}

SaveJournal::Recovery RemoveJournal(const std::string& journalPath, SaveJournal::Recovery outcome) {
    return Unlink(journalPath) ? outcome : SaveJournal::Recovery::Failed;
}

} // namespace

SaveJournal::SaveJournal(std::string journalPath) : m_journalPath(std::move(journalPath)) {}

SaveJournal::~SaveJournal() {
    Close();
}

void SaveJournal::Close() {
    Descriptor journal(std::exchange(m_journalFd, -1));
    Descriptor file(std::exchange(m_fileFd, -1));
}

bool SaveJournal::Begin(const std::string& path, bool sync) {
    if (IsOpen()) {
        errno = EBUSY;
        return false;
    }
    // O_NONBLOCK: opening a FIFO must not wait for a reader before it is turned down.
    Descriptor file(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    // Recover finds the file by its absolute, link-free path.
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return false;
    }
    const std::string target(resolved);
    std::free(resolved);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.device = static_cast<std::uint64_t>(status.st_dev);
    header.inode = static_cast<std::uint64_t>(status.st_ino);
    header.size = static_cast<std::uint64_t>(status.st_size);
    header.mtimeSeconds = status.st_mtim.tv_sec;
    header.mtimeNanoseconds = status.st_mtim.tv_nsec;
    if (target.size() > kMaxPathLength) {
        errno = ENAMETOOLONG;
        return false;
    }
    header.pathLength = static_cast<std::uint32_t>(target.size());
    struct stat named;
    if (lstat(target.c_str(), &named) != 0 || !SameFile(named, header)) {
        errno = EAGAIN; // the file was moved while it was being opened
        return false;
    }

    // O_EXCL: a journal left behind is recovered first, never overwritten.
    Descriptor journal(open(m_journalPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (journal.Get() < 0) {
        return false;
    }
    const std::uint64_t dataOffset = DataOffset(header.pathLength);
    bool ok = platform::WriteAllAt(journal.Get(), BytesOf(header), 0) &&
              platform::WriteAllAt(journal.Get(), target, sizeof header) &&
              CopyRange(file.Get(), 0, journal.Get(), dataOffset, header.size) &&
              // The journal is new: the copy ends it, but for an empty file its size is set.
              (header.size > 0 || ftruncate(journal.Get(), static_cast<off_t>(dataOffset)) == 0) &&
              (!sync || fsync(journal.Get()) == 0);
    if (ok) {
        header.complete = 1;
        header.checksum = Checksum(header, target);
        ok = platform::WriteAllAt(journal.Get(), BytesOf(header).substr(kTailOffset), kTailOffset) &&
             (!sync || (fsync(journal.Get()) == 0 && platform::SyncFolder(platform::FolderOf(m_journalPath))));
    }
    if (!ok) {
        const int error = errno;
        unlink(m_journalPath.c_str());
        errno = error;
        return false;
    }
    m_journalFd = journal.Release();
    m_fileFd = file.Release();
    return true;
}

bool SaveJournal::Commit(bool sync) {
    if (!IsOpen()) {
        errno = EINVAL;
        return false;
    }
    // Without sync, a power cut soon after may bring the journal back and with it
    // the old bytes at the next start: a whole file either way.
    if (sync ? fsync(m_fileFd) != 0 || !Unlink(m_journalPath) : unlink(m_journalPath.c_str()) != 0) {
        return false;
    }
    Close();
    return true;
}

bool SaveJournal::Rollback() {
    if (!IsOpen()) {
        errno = EINVAL;
        return false;
    }
    // The journal was written through this very descriptor; its header is read
    // back. The old bytes are on disk before the journal goes.
    Header header{};
    const bool ok = platform::ReadExactlyAt(m_journalFd, reinterpret_cast<char*>(&header), sizeof header, 0) &&
                    PutBack(m_journalFd, header, m_fileFd) && Unlink(m_journalPath);
    const int error = errno;
    Close();
    errno = error;
    return ok;
}

SaveJournal::Recovery SaveJournal::Recover(const std::string& journalPath) {
    Descriptor journal(open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (journal.Get() < 0) {
        return errno == ENOENT ? Recovery::Nothing : Recovery::Failed;
    }
    Header header{};
    std::string path;
    switch (ReadJournal(journal.Get(), header, path)) {
    case JournalState::Unreadable:
        return Recovery::Failed;
    case JournalState::Incomplete:
        // The process died while copying, before the file was touched.
        return RemoveJournal(journalPath, Recovery::Discarded);
    case JournalState::Complete:
        break;
    }
    // Only the very file that was saved is written: not one put in its place,
    // not one a link there leads to, and nothing that is not a plain file.
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? RemoveJournal(journalPath, Recovery::Discarded) : Recovery::Failed;
    }
    if (!SameFile(status, header)) {
        return RemoveJournal(journalPath, Recovery::Discarded);
    }
    Descriptor file(open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0) {
        return Recovery::Failed;
    }
    if (!SameFile(status, header)) {
        return RemoveJournal(journalPath, Recovery::Discarded);
    }
    if (!PutBack(journal.Get(), header, file.Get())) {
        return Recovery::Failed;
    }
    return RemoveJournal(journalPath, Recovery::Restored);
}

} // namespace sorakin::journal
