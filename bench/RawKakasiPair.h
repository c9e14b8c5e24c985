#pragma once
// The yardstick for the converter: two isolated copies of libkakasi, one per
// pass, each given its option list once, called directly on CP932 text with
// nothing around them.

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

class RawKakasiPair {
public:
    RawKakasiPair(const RawKakasiCopy& first, const RawKakasiCopy& second) : m_first(first), m_second(second) {}
    // Both passes on one CP932 text.
    bool Run(const std::string& cp932, std::string& out) const;

private:
    const RawKakasiCopy& m_first;
    const RawKakasiCopy& m_second;
    mutable std::string m_middle;
};

} // namespace sorakin::bench
