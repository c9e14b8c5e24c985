// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A TagLib stream on a file descriptor that remembers the first write, resize
// or read that failed. TagLib's own stream drops those errors (its writeBlock
// and truncate return nothing), so a save cut short by a full disk would look
// like a whole one. After the first failure nothing more is written: the file
// is put back from its journal, and further writes could only add damage.

#include <string>

#include <taglib/tiostream.h>

namespace sorakin::tags {

class CheckedFileStream : public TagLib::IOStream {
public:
    // Opens path for reading and writing, or only for reading when it cannot
    // be written (readOnly() then says so).
    explicit CheckedFileStream(std::string path);
    ~CheckedFileStream() override;
    CheckedFileStream(const CheckedFileStream&) = delete;
    CheckedFileStream& operator=(const CheckedFileStream&) = delete;

    // The errno of the first failed call, 0 while none failed.
    int Error() const { return m_error; }
    bool Failed() const { return m_error != 0; }
    // Closes the file; a close that reports an error counts as a failed write.
    bool Close();

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector& data) override;
    void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
    void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
    bool readOnly() const override { return m_readOnly; }
    bool isOpen() const override { return m_fd >= 0; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return m_position; }
    long length() override;
    void truncate(long length) override;

private:
    bool CanWrite();
    void Fail(int error);
    bool WriteAt(const char* bytes, std::size_t count, long offset);
    bool ReadAt(char* bytes, std::size_t count, long offset);
    // Moves the bytes from `from` to the end of the file so that they start at `to`.
    bool MoveTail(long from, long to);

    std::string m_path;
    int m_fd = -1;
    bool m_readOnly = false;
    long m_position = 0;
    int m_error = 0;
};

} // namespace sorakin::tags
