// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/IconvHandle.h"

#include <cerrno>
#include <cstdint>

namespace sorakin::platform {

namespace {

// What iconv_open returns on failure; it must never reach iconv or iconv_close.
const iconv_t kInvalidHandle = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));

} // namespace

IconvHandle::IconvHandle(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}

IconvHandle::~IconvHandle() {
    if (m_cd != kInvalidHandle) {
        iconv_close(m_cd);
    }
}

std::optional<std::string> IconvHandle::Convert(std::string_view input) {
    if (m_cd == kInvalidHandle) {
        return std::nullopt;
    }
    // Puts the descriptor back in its initial state, since an earlier call may have stopped in the
    // middle of an input.
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    // Three bytes get room for 14. The 8 keeps the size above zero for empty input, so doubling it
    // always gains room.
    std::string output(input.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t used = 0;
    for (;;) {
        char* out = output.data() + used;
        size_t outLeft = output.size() - used;
        const size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
        // Kept as an offset because resize may move the buffer. iconv has moved in and inLeft on
        // as well, so the next round continues where this one stopped.
        used = static_cast<size_t>(out - output.data());
        if (result != static_cast<size_t>(-1)) {
            break;
        }
        if (errno != E2BIG) {
            return std::nullopt; // EILSEQ or a cut character (EINVAL)
        }
        output.resize(output.size() * 2);
    }
    output.resize(used);
    return output;
}

} // namespace sorakin::platform
