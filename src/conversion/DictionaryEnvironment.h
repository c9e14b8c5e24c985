#pragma once
// Points KAKASI at the program's own dictionaries through KANWADICTPATH and
// ITAIJIDICTPATH. Writes setenv.sh (export lines with safely quoted values) for
// the user's shell profile and sets the process environment.

#include <string>

namespace sorakin {

// 0: the environment is already right; 1: it was set up and the program should
// restart. Never points KAKASI at a dictionary file that does not exist.
int SetUpDictionaryEnvironment(const std::string& startFolder);

} // namespace sorakin
