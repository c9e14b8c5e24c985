// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "cli/CliCommands.h"
#include "platform/FileDescriptorIo.h"

namespace sorakin::cli {

// setp keeps raw pointers into m_buffer, so the vector must not be resized afterwards.
FdOutputBuffer::FdOutputBuffer(int fd) : m_fd(fd), m_buffer(isatty(fd) == 1 ? kTerminalBufferSize : kFileBufferSize) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

// Writes what is left, but nobody can ask FirstError for a failure met here; main therefore
// flushes before it reads the error.
FdOutputBuffer::~FdOutputBuffer() {
    Drain();
}

bool FdOutputBuffer::Drain() {
    const std::string_view bytes(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Only the pointers are reset: bytes still views the same storage, and the buffer is empty
    // again whether the write succeeds or fails.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    if (platform::WriteAll(m_fd, bytes)) {
        return true;
    }
    if (m_error == 0) {
        m_error = errno != 0 ? errno : EIO;
    }
    return false;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!Drain()) {
        return traits_type::eof();
    }
    // The drained buffer has room for c. An eof argument asks for a flush alone.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() {
    return Drain() ? 0 : -1;
}

int StatusAfterOutput(int status, int outputError, std::ostream& err) {
    // EPIPE arrives here as an error code only because main ignores SIGPIPE.
    if (outputError == 0 || outputError == EPIPE) {
        return status;
    }
    err << "sorakin-cli: write error on standard output: " << std::strerror(outputError) << '\n' << std::flush;
    return status == kExitOk ? kExitNotDone : status;
}

} // namespace sorakin::cli
