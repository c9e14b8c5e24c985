// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/MecabSession.h"

#include <map>
#include <memory>
#include <mutex>

namespace sorakin::text {

const reading::MecabLoad& MecabForReading(const std::string& dictionaryFolder) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<reading::MecabLoad>> loads;
    const std::lock_guard<std::mutex> lock(mutex);
    std::unique_ptr<reading::MecabLoad>& load = loads[dictionaryFolder];
    if (!load) {
        reading::MecabOptions options;
        options.dictionaryFolder = dictionaryFolder;
        load = std::make_unique<reading::MecabLoad>(reading::MecabEngine::Load(options));
    }
    return *load;
}

} // namespace sorakin::text
