// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Standard output of sorakin-cli, written straight to its file descriptor. The
// first write that fails is remembered, so that a command whose output was lost
// (a full disk, an I/O error) ends with the status of a failure, as the
// system's own tools do.

#include <ostream>
#include <streambuf>
#include <vector>

namespace sorakin::cli {

class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

    // errno of the first write that failed; 0 while every write succeeded.
    int FirstError() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what the buffer holds; false when it could not be written (the
    // bytes are dropped: a later write must not repeat them).
    bool Drain();

    // A terminal shows the lines as they come, a buffer at a time; a file or a
    // pipe takes them in bigger writes.
    static constexpr std::size_t kTerminalBufferSize = 4096;
    static constexpr std::size_t kFileBufferSize = 64 * 1024;

    int m_fd;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// The status the program ends with once its output is written: a write error
// on standard output is reported on err and makes a status of 0 one of a
// failure. A reader that went away (a pager that was closed, "| head") is no
// error: the output just stops there.
int StatusAfterOutput(int status, int outputError, std::ostream& err);

} // namespace sorakin::cli
