// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One line of an INI test scenario: a command word and its arguments (byte
// strings built from quoted parts, NULL, or numbers).

#include <string>
#include <string_view>
#include <vector>

namespace sorakin::test {

struct ScenarioArg {
    enum class Kind { String, Null, Number } kind = Kind::String;
    std::string bytes;
    long long number = 0;
};

struct ScenarioLine {
    enum class Kind { Skip, Command, Error } kind = Kind::Skip;
    std::string text;    // the line as written, without surrounding blanks
    std::string command; // first word
    std::string rest;    // everything after the first word, trimmed (case, note)
    std::vector<ScenarioArg> args;
    std::string error;
};

ScenarioLine ReadScenarioLine(std::string_view line);

} // namespace sorakin::test
