// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saves some environment variables and puts them back as they were (set or
// unset) when it goes, so that a test may change them freely.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace sorakin::test {

class SavedEnvironment {
public:
    explicit SavedEnvironment(std::initializer_list<const char*> names);
    ~SavedEnvironment();
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

} // namespace sorakin::test
