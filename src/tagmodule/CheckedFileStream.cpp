// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/CheckedFileStream.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileDescriptorIo.h"

namespace sorakin::tags {

namespace {

// Bytes moved at a time when a block is inserted or removed.
constexpr long kMoveChunk = 1 << 20;

} // namespace

// A failed open is kept as the first error, so each later write is refused and Close returns
// false.
CheckedFileStream::CheckedFileStream(std::string path) : m_path(std::move(path)) {
    m_fd = platform::OpenForEditing(m_path, m_readOnly);
    if (m_fd < 0) {
        Fail(errno);
    }
}

// The result of Close is lost here; a caller that must know whether the close failed calls Close
// itself first.
CheckedFileStream::~CheckedFileStream() {
    Close();
}

bool CheckedFileStream::Close() {
    if (m_fd < 0) {
        return !Failed();
    }
    // The descriptor is set to -1 before the result is known, so a second call, such as the
    // destructor's, does not close it again and just repeats the outcome.
    if (!platform::CloseFile(std::exchange(m_fd, -1))) {
        Fail(errno);
    }
    return !Failed();
}

// The first error wins, since later ones may only follow from it. An error of 0 becomes EIO, as
// Failed() would otherwise miss the failure.
void CheckedFileStream::Fail(int error) {
    if (m_error == 0) {
        m_error = error != 0 ? error : EIO;
    }
}

// Gate for everything that changes the file. An earlier failure, of a read too, blocks writing for
// good, and trying to write a closed or read-only file is itself recorded as EBADF.
bool CheckedFileStream::CanWrite() {
    if (Failed()) {
        return false;
    }
    if (m_fd < 0 || m_readOnly) {
        Fail(EBADF);
        return false;
    }
    return true;
}

bool CheckedFileStream::WriteAt(const char* bytes, std::size_t count, long offset) {
    // Checked before the cast, which would turn a negative offset into a huge one.
    if (offset < 0) {
        Fail(EINVAL);
        return false;
    }
    if (!platform::WriteAllAt(m_fd, std::string_view(bytes, count), static_cast<std::size_t>(offset))) {
        Fail(errno);
        return false;
    }
    return true;
}

bool CheckedFileStream::ReadAt(char* bytes, std::size_t count, long offset) {
    // The file ending before the bytes to move is a failure (EIO) too.
    if (!platform::ReadExactlyAt(m_fd, bytes, count, static_cast<std::size_t>(offset))) {
        Fail(errno);
        return false;
    }
    return true;
}

TagLib::FileName CheckedFileStream::name() const {
    return m_path.c_str();
}

TagLib::ByteVector CheckedFileStream::readBlock(unsigned long length) {
    if (m_fd < 0 || length == 0) {
        return {};
    }
    // A length read from a damaged header may be anything: a large one is cut
    // to what the file holds (a small one costs no look at the size).
    std::size_t wanted = length;
    if (length > static_cast<unsigned long>(kMoveChunk)) {
        const long size = this->length();
        if (m_position >= size) {
            return {};
        }
        wanted =
            static_cast<std::size_t>(std::min<unsigned long>(length, static_cast<unsigned long>(size - m_position)));
    }
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    const auto got = platform::ReadUpTo(m_fd, block.data(), wanted, static_cast<std::size_t>(m_position));
    if (!got) {
        Fail(errno);
        return {};
    }
    // Near the end fewer bytes may come back than were asked for; the block and the position
    // follow what was really read.
    block.resize(static_cast<unsigned int>(*got));
    m_position += static_cast<long>(*got);
    return block;
}

void CheckedFileStream::writeBlock(const TagLib::ByteVector& data) {
    if (CanWrite() && WriteAt(data.data(), data.size(), m_position)) {
        m_position += static_cast<long>(data.size());
    }
}

// Leaves the file's length alone when moving towards the start: the old last bytes stay behind
// until removeBlock truncates them. The position is not touched.
bool CheckedFileStream::MoveTail(long from, long to) {
    const long size = length();
    // length() gives 0 on an error, which would look like an empty tail, so Failed() is asked
    // first and decides the result.
    if (Failed() || from >= size || from == to) {
        return !Failed();
    }
    std::vector<char> buffer(static_cast<std::size_t>(std::min(kMoveChunk, size - from)));
    const long shift = to - from;
    if (shift > 0) {
        // Moving towards the end: the last bytes first, so that none is
        // overwritten before it has moved. The first write is the one that
        // makes the file larger, so a full disk stops it before any byte moves.
        for (long end = size; end > from;) {
            const long begin = std::max(from, end - kMoveChunk);
            const auto count = static_cast<std::size_t>(end - begin);
            if (!ReadAt(buffer.data(), count, begin) || !WriteAt(buffer.data(), count, begin + shift)) {
                return false;
            }
            end = begin;
        }
    } else {
        // Moving towards the start goes first bytes first, as each write lands only on bytes that
        // have already been moved.
        for (long begin = from; begin < size;) {
            const auto count = static_cast<std::size_t>(std::min(kMoveChunk, size - begin));
            if (!ReadAt(buffer.data(), count, begin) || !WriteAt(buffer.data(), count, begin + shift)) {
                return false;
            }
            begin += static_cast<long>(count);
        }
    }
    return true;
}

// The order depends on which is larger. Putting 10 bytes over 4 at 100 first moves the tail from
// 104 to 110, then writes. Putting 4 over 10 writes first, then removes the 6 left over at 104.
// Equal sizes move nothing.
void CheckedFileStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) {
    if (!CanWrite()) {
        return;
    }
    const auto at = static_cast<long>(start);
    const auto size = static_cast<long>(data.size());
    const auto replaced = static_cast<long>(replace);
    if (size > replaced && !MoveTail(at + replaced, at + size)) {
        return;
    }
    if (!WriteAt(data.data(), data.size(), at)) {
        return;
    }
    if (size < replaced) {
        removeBlock(static_cast<unsigned long>(at + size), static_cast<unsigned long>(replaced - size));
    }
    m_position = at + size;
}

void CheckedFileStream::removeBlock(unsigned long start, unsigned long length) {
    if (!CanWrite()) {
        return;
    }
    const long size = this->length();
    const auto at = static_cast<long>(start);
    if (at >= size || length == 0) {
        return;
    }
    // Cut to what the file holds: removing 20 bytes at 90 of a 100-byte file removes 10, so no
    // tail moves and the file is truncated to 90.
    const long removed = std::min(static_cast<long>(length), size - at);
    // Truncating after a move that failed would cut off tail bytes not yet copied.
    if (MoveTail(at + removed, at)) {
        truncate(size - removed);
    }
    m_position = at;
}

void CheckedFileStream::seek(long offset, Position p) {
    long base = 0;
    if (p == Current) {
        base = m_position;
    } else if (p == End) {
        base = length();
    }
    // A target before the start is ignored and the position stays; one past the end is accepted.
    // From End, a negative offset goes back into the file.
    if (base + offset >= 0) {
        m_position = base + offset;
    }
}

long CheckedFileStream::length() {
    if (m_fd < 0) {
        return 0;
    }
    const auto size = platform::SizeOf(m_fd);
    if (!size) {
        Fail(errno);
        return 0;
    }
    return static_cast<long>(*size);
}

void CheckedFileStream::truncate(long length) {
    // The negative test comes first, so such a length never reaches Resize as a huge size; it is
    // recorded as EINVAL. The position stays, even if it is now past the end.
    if (CanWrite() && (length < 0 || !platform::Resize(m_fd, static_cast<std::size_t>(length)))) {
        Fail(length < 0 ? EINVAL : errno);
    }
}

} // namespace sorakin::tags
