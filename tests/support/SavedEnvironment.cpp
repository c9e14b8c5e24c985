// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/SavedEnvironment.h"

#include "platform/Environment.h"

namespace sorakin::test {

// Copies the named variables on construction and writes them back on destruction. An empty
// optional stands for a variable that was unset, which is unset again, not set to "".
SavedEnvironment::SavedEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        m_saved[name] = platform::GetEnv(name);
    }
}

SavedEnvironment::~SavedEnvironment() {
    for (const auto& [name, value] : m_saved) {
        if (value) {
            platform::SetEnv(name, *value);
        } else {
            platform::UnsetEnv(name);
        }
    }
}

} // namespace sorakin::test
