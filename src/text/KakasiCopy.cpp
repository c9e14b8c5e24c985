// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/KakasiCopy.h"

namespace sorakin::text {

namespace {

// Load works in a fixed order: open the library isolated, bind its four calls, then parse the
// options through them, so a copy it returns is ready for Run. A failed open or bind fills error
// and gives nullptr, destroying the half-built object.
constexpr const char* kLibraryName = "libkakasi.so.2";

template <typename Function> bool Bind(const platform::DynamicLibrary& library, const char* name, Function& target) {
    void* address = library.Symbol(name);
    if (address == nullptr) {
        return false;
    }
    target = reinterpret_cast<Function>(address);
    return true;
}

} // namespace

KakasiCopy::~KakasiCopy() {
    // Null when loading stopped before this call was bound. m_library is still alive here, as
    // members go after the destructor's body.
    if (m_api.closeKanwadict != nullptr) {
        m_api.closeKanwadict();
    }
}

std::unique_ptr<KakasiCopy> KakasiCopy::Load(const KakasiOptions& options, std::string& error) {
    std::unique_ptr<KakasiCopy> copy(new KakasiCopy());
    if (!copy->m_library.OpenIsolated(kLibraryName)) {
        error = copy->m_library.LastError();
        return nullptr;
    }
    KakasiApi& api = copy->m_api;
    if (!Bind(copy->m_library, "kakasi_getopt_argv", api.getoptArgv) ||
        !Bind(copy->m_library, "kakasi_do", api.convert) ||
        !Bind(copy->m_library, "kakasi_close_kanwadict", api.closeKanwadict) ||
        !Bind(copy->m_library, "kakasi_free", api.freeString)) {
        error = copy->m_library.LastError();
        return nullptr;
    }
    // A failed parse does not fail the load; callers see it through OptionsResult.
    copy->m_optionsResult = ParseKakasiOptions(api, options);
    return copy;
}

} // namespace sorakin::text
