// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/MecabSession.h"

#include <map>
#include <memory>
#include <mutex>

namespace sorakin::text {
namespace {

// ENAMDICT's full names, read from the installed file the first time an
// engine loads, for every engine of the process; null when it is not
// installed.
std::shared_ptr<const reading::FullNames> InstalledFullNames() {
    static const std::shared_ptr<const reading::FullNames> names = []() -> std::shared_ptr<const reading::FullNames> {
        std::optional<reading::FullNames> loaded = reading::FullNames::Load(reading::kEnamdictPath);
        if (!loaded) {
            return nullptr;
        }
        return std::make_shared<const reading::FullNames>(std::move(*loaded));
    }();
    return names;
}

} // namespace

const reading::MecabLoad& MecabForReading(const std::string& dictionaryFolder) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<reading::MecabLoad>> loads;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<reading::MecabLoad>& load = loads[dictionaryFolder];
    if (!load) {
        reading::MecabOptions options;
        options.dictionaryFolder = dictionaryFolder;
        options.fullNames = InstalledFullNames;
        load = std::make_unique<reading::MecabLoad>(reading::MecabEngine::Load(options));
    }
    return *load;
}

} // namespace sorakin::text
