// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One glibc iconv direction between two character sets, for the platform's
// own conversions (Cp932.cpp, EucJp.cpp). A handle is used by one thread at a
// time: the conversions keep one per thread.

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace sorakin::platform {

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from);
    ~IconvHandle();
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    // The whole input converted; nullopt when a character does not convert,
    // the input ends inside one, or iconv knows neither set.
    std::optional<std::string> Convert(std::string_view input);

private:
    iconv_t m_cd;
};

} // namespace sorakin::platform
