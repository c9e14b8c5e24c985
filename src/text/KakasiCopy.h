// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An isolated copy of libkakasi (its own namespace and C library) that holds one
// option list, parsed once. Parsing is what costs: libkakasi rereads its
// dictionary at every parse, so a copy per option list converts without it.

#include <memory>
#include <optional>
#include <string>

#include "platform/DynamicLibrary.h"
#include "text/KakasiPass.h"

namespace sorakin::text {

class KakasiCopy {
public:
    // Loads a copy and parses the options in it. The copy reads the dictionary
    // variables now and never again, so load it after they are set. nullptr
    // when no isolated copy can be had (error says why).
    static std::unique_ptr<KakasiCopy> Load(const KakasiOptions& options, std::string& error);
    // Closes the copy's dictionary file: unloading the copy would not.
    ~KakasiCopy();
    KakasiCopy(const KakasiCopy&) = delete;
    KakasiCopy& operator=(const KakasiCopy&) = delete;

    // kakasi_getopt_argv's result at load, reported again for every pass.
    int OptionsResult() const { return m_optionsResult; }
    std::optional<std::string> Run(const std::string& input) const { return RunKakasi(m_api, input); }

private:
    KakasiCopy() = default;

    platform::DynamicLibrary m_library;
    KakasiApi m_api;
    int m_optionsResult = 0;
};

} // namespace sorakin::text
