// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Names for parameterised tests whose cases carry no name of their own: a
// test name may hold only ASCII letters, digits and '_'.

#include <string>
#include <string_view>
#include <vector>

namespace sorakin::test {

// The letters and digits of the text, each run of anything else one '_'
// ("id3v23.mp3 INAM_v2" gives "id3v23_mp3_INAM_v2"); empty when it has none.
inline std::string IdentifierOf(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char ch : text) {
        const bool kept = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!kept) {
            gap = true;
            continue;
        }
        if (gap && !name.empty()) {
            name += '_';
        }
        gap = false;
        name += ch;
    }
    return name;
}

// A command line as a name: {"convert", "--on-error=skip", "a"} gives
// "convert_on_error_skip_a". Arguments without a letter or digit are named
// for what they are, so that "convert" and "convert ''" stay apart.
inline std::string CommandLineName(const std::vector<std::string>& args) {
    if (args.empty()) {
        return "NoArguments";
    }
    std::string name;
    for (const std::string& arg : args) {
        std::string word = IdentifierOf(arg);
        if (arg.empty()) {
            word = "Empty";
        } else if (arg == "-") {
            word = "Dash";
        } else if (arg == "--") {
            word = "DashDash";
        } else if (word.empty()) {
            word = "Other";
        }
        name += (name.empty() ? "" : "_") + word;
    }
    return name;
}

} // namespace sorakin::test
