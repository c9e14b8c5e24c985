#pragma once
// Run-time loading of shared libraries (dlopen, dlsym, dlclose).

#include <string>

namespace sorakin::platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // A path with a "/" is opened as given; a bare name is searched for.
    bool Open(const std::string& pathOrName);
    // Loads a separate copy of the library in a namespace of its own (dlmopen LM_ID_NEWLM).
    bool OpenIsolated(const std::string& pathOrName);
    void* Symbol(const char* name) const;
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    const std::string& LastError() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace sorakin::platform
