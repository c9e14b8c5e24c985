// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/EucJp.h"

#include "platform/IconvHandle.h"

namespace sorakin::platform {

// Converts through one handle per thread, constructed on that thread's first call and reused
// afterwards.
std::optional<std::string> EucJpToUtf8(std::string_view eucJp) {
    thread_local IconvHandle handle("UTF-8", "EUC-JP");
    return handle.Convert(eucJp);
}

} // namespace sorakin::platform
