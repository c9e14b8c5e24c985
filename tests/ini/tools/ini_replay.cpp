// SPDX-License-Identifier: GPL-2.0-or-later
// ini-replay: runs an INI test scenario through our profile functions and
// prints the calls and results in the format of the recorded vectors.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "IniReplay.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ini-replay SCENARIO_FILE\n";
        return 2;
    }
    std::ifstream scenario(argv[1], std::ios::binary);
    if (!scenario) {
        std::cerr << "ini-replay: cannot open " << argv[1] << "\n";
        return 2;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "ini-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::cerr << "ini-replay: cannot make a work folder\n";
        return 2;
    }
    sorakin::test::ReplayOutcome outcome = sorakin::test::ReplayScenario(scenario, pattern);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    std::cout << outcome.output;
    if (!outcome.ok) {
        std::cerr << "ini-replay: " << argv[1] << ": " << outcome.error << "\n";
        return 2;
    }
    return 0;
}
