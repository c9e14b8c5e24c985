// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/ReadOnceStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/FileDescriptorIo.h"

namespace sorakin::tags {

namespace {

// A small file is one piece: one read gives all of it.
constexpr std::size_t kPiece = 256 * 1024;
// Beyond this much kept, pieces are read each time they are asked for: tags
// sit at the file's ends, and a reader that walks the audio gains nothing.
constexpr std::size_t kMostKept = 4 * 1024 * 1024;

} // namespace

ReadOnceStream::ReadOnceStream(std::string path) : m_path(std::move(path)) {
    m_fd = platform::OpenForReading(m_path);
    if (m_fd < 0) {
        return;
    }
    const auto size = platform::SizeOf(m_fd);
    if (!size) {
        platform::CloseFile(std::exchange(m_fd, -1));
        return;
    }
    m_size = static_cast<long>(*size);
}

ReadOnceStream::~ReadOnceStream() {
    if (m_fd >= 0) {
        platform::CloseFile(m_fd);
    }
}

TagLib::FileName ReadOnceStream::name() const {
    return m_path.c_str();
}

const std::string* ReadOnceStream::Piece(std::size_t index) {
    const auto found = m_pieces.find(index);
    if (found != m_pieces.end()) {
        return &found->second;
    }
    const std::size_t offset = index * kPiece;
    std::string bytes(std::min(kPiece, static_cast<std::size_t>(m_size) - offset), '\0');
    const auto got = platform::ReadUpTo(m_fd, bytes.data(), bytes.size(), offset);
    if (!got) {
        return nullptr;
    }
    bytes.resize(*got);
    if (m_kept + bytes.size() > kMostKept) {
        m_pieces.erase(m_pieces.begin(), m_pieces.end());
        m_kept = 0;
    }
    m_kept += bytes.size();
    return &m_pieces.emplace(index, std::move(bytes)).first->second;
}

TagLib::ByteVector ReadOnceStream::readBlock(unsigned long length) {
    if (m_fd < 0 || length == 0 || m_position >= m_size) {
        return {};
    }
    const auto start = static_cast<std::size_t>(m_position);
    const std::size_t wanted = std::min<std::size_t>(length, static_cast<std::size_t>(m_size) - start);
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    std::size_t copied = 0;
    while (copied < wanted) {
        const std::size_t at = start + copied;
        const std::string* piece = Piece(at / kPiece);
        const std::size_t within = at % kPiece;
        if (piece == nullptr || within >= piece->size()) {
            break; // the file ended early, or a read failed: what was read so far
        }
        const std::size_t count = std::min(wanted - copied, piece->size() - within);
        std::memcpy(block.data() + copied, piece->data() + within, count);
        copied += count;
    }
    block.resize(static_cast<unsigned int>(copied));
    m_position += static_cast<long>(copied);
    return block;
}

void ReadOnceStream::writeBlock(const TagLib::ByteVector& /*data*/) {}

void ReadOnceStream::insert(const TagLib::ByteVector& /*data*/, unsigned long /*start*/, unsigned long /*replace*/) {}

void ReadOnceStream::removeBlock(unsigned long /*start*/, unsigned long /*length*/) {}

void ReadOnceStream::truncate(long /*length*/) {}

void ReadOnceStream::seek(long offset, Position p) {
    long base = 0;
    if (p == Current) {
        base = m_position;
    } else if (p == End) {
        base = m_size;
    }
    if (base + offset >= 0) {
        m_position = base + offset;
    }
}

} // namespace sorakin::tags
