// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace sorakin::platform {

namespace {

// dlerror clears its message as it returns it, so a second call for the same failure would give
// null.
std::string TakeDlError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

} // namespace

DynamicLibrary::~DynamicLibrary() {
    Close();
}

bool DynamicLibrary::Open(const std::string& pathOrName) {
    Close();
    // RTLD_NOW makes unresolved functions fail here and not at their first call; RTLD_LOCAL keeps
    // the library's symbols from serving libraries loaded later.
    m_handle = dlopen(pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
    m_error = m_handle != nullptr ? std::string() : TakeDlError();
    return m_handle != nullptr;
}

bool DynamicLibrary::OpenIsolated(const std::string& pathOrName) {
    Close();
    m_handle = dlmopen(LM_ID_NEWLM, pathOrName.c_str(), RTLD_NOW | RTLD_LOCAL);
    m_error = m_handle != nullptr ? std::string() : TakeDlError();
    return m_handle != nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const {
    if (m_handle == nullptr) {
        m_error = "library not open";
        return nullptr;
    }
    // Drops any older message, so that the one taken below belongs to this lookup.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr) {
        m_error = TakeDlError();
    }
    return address;
}

void DynamicLibrary::Close() {
    if (m_handle != nullptr) {
        dlclose(m_handle);
        // Makes a repeated Close, or the destructor after it, do nothing.
        m_handle = nullptr;
    }
}

} // namespace sorakin::platform
