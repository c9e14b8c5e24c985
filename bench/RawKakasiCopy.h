// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One isolated copy of libkakasi (dlmopen, its own C library) holding one option
// list, parsed once, called directly: half of the converter's yardstick.

#include <memory>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"

namespace sorakin::bench {

class RawKakasiCopy {
public:
    // nullptr when no isolated copy can be loaded (error says why).
    static std::unique_ptr<RawKakasiCopy> Load(const std::vector<std::string>& options, std::string& error);
    // Appends kakasi_do's result to out; false when it gave none.
    bool Run(const std::string& input, std::string& out) const;

private:
    RawKakasiCopy() = default;

    platform::DynamicLibrary m_library;
    char* (*m_do)(char*) = nullptr;
    int (*m_free)(char*) = nullptr;
    mutable std::string m_buffer;
};

} // namespace sorakin::bench
