// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/FileDescriptorIo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorakin::platform {

namespace {

// Calls put(bytes, count, done) until every byte is written; put answers like
// write(2). Interrupted calls are made again; a call that writes nothing is a
// full disk.
template <typename Put> bool PutEvery(std::string_view bytes, Put put) {
    // Counts the bytes accepted so far, so that a short write resumes behind them: when 4 of 10
    // bytes went out, the next put gets the remaining 6 and done = 4. Empty input succeeds without
    // calling put.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = put(bytes.data() + done, bytes.size() - done, done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            // A write that returns 0 sets no errno, so callers would otherwise read a stale one.
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool WriteAllAt(int fd, std::string_view bytes, std::size_t offset) {
    return PutEvery(bytes, [&](const char* data, std::size_t count, std::size_t done) {
        // pwrite does not use the file position, so the offset has to move by done, or the rest of
        // a short write would land on its beginning.
        return pwrite(fd, data, count, static_cast<off_t>(offset + done));
    });
}

std::optional<std::size_t> ReadUpTo(int fd, char* buffer, std::size_t count, std::size_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            // The end of the file is no error: 10 bytes asked for at offset 95 of a 100-byte file
            // give 5.
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool ReadExactlyAt(int fd, char* buffer, std::size_t count, std::size_t offset) {
    const std::optional<std::size_t> got = ReadUpTo(fd, buffer, count, offset);
    if (got && *got != count) {
        // Reaching the end early leaves errno unset; a failed read keeps its own.
        errno = EIO;
    }
    return got && *got == count;
}

int OpenForEditing(const std::string& path, bool& readOnly) {
    readOnly = false;
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    // Only a refused write leads to the second try; a missing file returns -1 at once. When the
    // second open fails too, readOnly stays true, so the descriptor has to be checked first.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        readOnly = true;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    return fd;
}

int OpenForReading(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

std::optional<std::size_t> SizeOf(int fd) {
    struct stat status;
    if (fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size);
}

bool Resize(int fd, std::size_t size) {
    while (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    // The third argument goes unused because write advances the file position itself.
    return PutEvery(bytes, [&](const char* data, std::size_t count, std::size_t) { return write(fd, data, count); });
}

bool CloseFile(int fd) {
    // After close the descriptor is gone whatever it answers: never closed twice.
    return close(fd) == 0 || errno == EINTR;
}

bool ReadAll(int fd, std::string& bytes, std::size_t sizeHint) {
    bytes.clear();
    // Only reserves room: a file that has grown past the hint is still read to its end.
    bytes.reserve(sizeHint);
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        // A pipe has no offsets, so pread fails with ESPIPE in every round and read takes over;
        // its errors, EINTR included, go through the same checks below.
        if (got < 0 && errno == ESPIPE) {
            got = read(fd, buffer, sizeof buffer); // a pipe: read as it comes
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // bytes keeps what was read before the failure.
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

} // namespace sorakin::platform
