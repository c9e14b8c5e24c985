// SPDX-License-Identifier: GPL-2.0-or-later
#include "RawKakasiCopy.h"

namespace sorakin::bench {

// Opens an isolated libkakasi, looks up its entry points and hands it the options once, so that
// Run only has to convert. A failure sets error and returns nullptr, and the half-built copy is
// destroyed on the way out.
std::unique_ptr<RawKakasiCopy> RawKakasiCopy::Load(const std::vector<std::string>& options, std::string& error) {
    std::unique_ptr<RawKakasiCopy> copy(new RawKakasiCopy());
    if (!copy->m_library.OpenIsolated("libkakasi.so.2")) {
        error = copy->m_library.LastError();
        return nullptr;
    }
    void* getopt = copy->m_library.Symbol("kakasi_getopt_argv");
    void* convert = copy->m_library.Symbol("kakasi_do");
    void* release = copy->m_library.Symbol("kakasi_free");
    if (getopt == nullptr || convert == nullptr || release == nullptr) {
        error = copy->m_library.LastError();
        return nullptr;
    }
    copy->m_do = reinterpret_cast<char* (*)(char*)>(convert);
    copy->m_free = reinterpret_cast<int (*)(char*)>(release);
    // Copied because the library takes writable char pointers; argv points into these strings, so
    // the vector must not change after this.
    std::vector<std::string> arguments(options);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    if (reinterpret_cast<int (*)(int, char**)>(getopt)(static_cast<int>(arguments.size()), argv.data()) != 0) {
        error = "kakasi_getopt_argv failed";
        return nullptr;
    }
    return copy;
}

bool RawKakasiCopy::Run(const std::string& input, std::string& out) const {
    // The shared buffer keeps its capacity between calls, but allows one Run at a time per object.
    m_buffer.assign(input);
    char* result = m_do(m_buffer.data());
    if (result == nullptr) {
        return false;
    }
    out.append(result);
    // The text came from the isolated copy's own C library, so it must go back through that copy's
    // kakasi_free.
    m_free(result);
    return true;
}

} // namespace sorakin::bench
