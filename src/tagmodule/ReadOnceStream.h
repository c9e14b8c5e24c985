// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A read-only TagLib stream that takes each part of a file from the disk once.
// TagLib's own stream asks the system for every block it reads, and reading a
// file's tags reads the same head and tail many times over: here the file is
// read in large pieces, kept, and every later read of them costs no call. The
// file is seen as it was when each piece was read.

#include <cstddef>
#include <map>
#include <string>

#include <taglib/tiostream.h>

namespace sorakin::tags {

class ReadOnceStream : public TagLib::IOStream {
public:
    explicit ReadOnceStream(std::string path);
    ~ReadOnceStream() override;
    ReadOnceStream(const ReadOnceStream&) = delete;
    ReadOnceStream& operator=(const ReadOnceStream&) = delete;

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    // Nothing is ever written through this stream.
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
    void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
    bool readOnly() const override { return true; }
    bool isOpen() const override { return m_fd >= 0; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return m_position; }
    long length() override { return m_size; }
    void truncate(long length) override;

private:
    // The piece of the file at index, read when first asked for; null when the read fails.
    const std::string* Piece(std::size_t index);

    std::string m_path;
    int m_fd = -1;
    long m_size = 0;
    long m_position = 0;
    std::map<std::size_t, std::string> m_pieces;
    std::size_t m_kept = 0; // bytes held in m_pieces
};

} // namespace sorakin::tags
