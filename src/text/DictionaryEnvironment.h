// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Points KAKASI at the program's own dictionaries through KANWADICTPATH and
// ITAIJIDICTPATH. Writes setenv.sh (export lines with safely quoted values) for
// the user's shell profile and sets the process environment. libkakasi ends the
// process when a dictionary it is pointed at cannot be opened, so nothing here
// ever points it at a file that is not there.

#include <string>

namespace sorakin::messages {
class CBaseDebug;
}

namespace sorakin::text {

// The system's dictionaries (Debian's kakasi-dic), also libkakasi's built-in default.
inline constexpr const char* kSystemKanwaDict = "/usr/share/kakasi/kanwadict";
inline constexpr const char* kSystemItaijiDict = "/usr/share/kakasi/itaijidict";

// <startFolder>/share/kakasi/kanwadict and .../itaijidict.
std::string OwnKanwaDictPath(const std::string& startFolder);
std::string OwnItaijiDictPath(const std::string& startFolder);

// The dictionary files libkakasi opens under the current environment:
// KANWADICTPATH, else KANWADICT, else its built-in path (the same for ITAIJI).
struct KakasiDictionaries {
    std::string kanwa;
    std::string itaiji;
};
KakasiDictionaries DictionariesInUse();
// The same, with builtIn standing for libkakasi's built-in paths.
KakasiDictionaries DictionariesInUse(const KakasiDictionaries& builtIn);

// A regular file that can be opened for reading.
bool IsUsableDictionary(const std::string& path);

// 0: nothing to restart for (the environment already names the program's own
// dictionary, or the program has none and the system's is used); 1: the
// environment was pointed at the program's own dictionaries and the program
// should restart. A setenv.sh that cannot be written still gives 1 (the
// restarted program inherits the process environment) and, when messages is
// given, an error line.
int SetUpDictionaryEnvironment(const std::string& startFolder, messages::CBaseDebug* messages = nullptr);
// The same, with system standing for the system's dictionaries (which are also
// libkakasi's built-in paths).
int SetUpDictionaryEnvironment(const std::string& startFolder, messages::CBaseDebug* messages,
                               const KakasiDictionaries& system);

} // namespace sorakin::text
