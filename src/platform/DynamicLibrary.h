// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Run-time loading of shared libraries (dlopen, dlmopen, dlsym, dlclose).

#include <string>

namespace sorakin::platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // A path with a "/" is opened as given; a bare name is searched for.
    // An open library is closed first.
    bool Open(const std::string& pathOrName);
    // Loads a separate copy of the library, with its own C library, in a
    // namespace of its own (dlmopen LM_ID_NEWLM). Its globals are its own; it
    // sees the process environment as it was when it was loaded.
    bool OpenIsolated(const std::string& pathOrName);
    // nullptr when the symbol is missing (LastError says why).
    void* Symbol(const char* name) const;
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    const std::string& LastError() const { return m_error; }

private:
    void* m_handle = nullptr;
    mutable std::string m_error;
};

} // namespace sorakin::platform
