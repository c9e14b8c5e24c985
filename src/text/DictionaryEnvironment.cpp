// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/DictionaryEnvironment.h"

#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

#include <optional>

namespace sorakin::text {

namespace {

constexpr const char* kKanwaVariable = "KANWADICTPATH";
constexpr const char* kItaijiVariable = "ITAIJIDICTPATH";
// Older names libkakasi still reads when the ones above are unset.
constexpr const char* kKanwaLegacyVariable = "KANWADICT";
constexpr const char* kItaijiLegacyVariable = "ITAIJIDICT";

std::string JoinPath(const std::string& folder, const std::string& relative) {
    if (!folder.empty() && folder.back() == '/') {
        return folder + relative;
    }
    return folder + "/" + relative;
}

std::string DictionaryInUse(const char* variable, const char* legacyVariable, const std::string& builtIn) {
    if (std::optional<std::string> value = platform::GetEnv(variable)) {
        return *value;
    }
    if (std::optional<std::string> value = platform::GetEnv(legacyVariable)) {
        return *value;
    }
    return builtIn;
}

// A POSIX sh word that stands for value exactly, whatever it holds: inside
// single quotes nothing is special, and a quote is written as '\''.
std::string ShellQuote(const std::string& value) {
    std::string quoted = "'";
    for (const char character : value) {
        if (character == '\'') {
            quoted += "'\\''";
        } else {
            quoted += character;
        }
    }
    quoted += "'";
    return quoted;
}

// Makes a variable name a usable file, or nothing at all.
void PointAt(const char* variable, const char* legacyVariable, const std::optional<std::string>& path) {
    if (path) {
        platform::SetEnv(variable, *path);
        return;
    }
    platform::UnsetEnv(variable);
    platform::UnsetEnv(legacyVariable);
}

std::optional<std::string> FirstUsable(const std::string& first, const std::string& second) {
    if (IsUsableDictionary(first)) {
        return first;
    }
    if (IsUsableDictionary(second)) {
        return second;
    }
    return std::nullopt;
}

std::optional<std::string> IfUsable(const std::string& path) {
    return IsUsableDictionary(path) ? std::optional<std::string>(path) : std::nullopt;
}

// Leaves a dictionary that works alone; otherwise points the variable at the
// preferred one, or removes it when there is none.
void RepairIfUnusable(const char* variable, const char* legacyVariable, const std::string& builtIn,
                      const std::optional<std::string>& preferred) {
    if (!IsUsableDictionary(DictionaryInUse(variable, legacyVariable, builtIn))) {
        PointAt(variable, legacyVariable, preferred);
    }
}

} // namespace

std::string OwnKanwaDictPath(const std::string& startFolder) {
    return JoinPath(startFolder, "share/kakasi/kanwadict");
}

std::string OwnItaijiDictPath(const std::string& startFolder) {
    return JoinPath(startFolder, "share/kakasi/itaijidict");
}

KakasiDictionaries DictionariesInUse() {
    return DictionariesInUse(KakasiDictionaries{kSystemKanwaDict, kSystemItaijiDict});
}

KakasiDictionaries DictionariesInUse(const KakasiDictionaries& builtIn) {
    return KakasiDictionaries{DictionaryInUse(kKanwaVariable, kKanwaLegacyVariable, builtIn.kanwa),
                              DictionaryInUse(kItaijiVariable, kItaijiLegacyVariable, builtIn.itaiji)};
}

bool IsUsableDictionary(const std::string& path) {
    // Without a stream object: this is asked for items whose name did not change.
    return platform::IsReadableFile(path);
}

int SetUpDictionaryEnvironment(const std::string& startFolder, messages::CBaseDebug* messages) {
    return SetUpDictionaryEnvironment(startFolder, messages, KakasiDictionaries{kSystemKanwaDict, kSystemItaijiDict});
}

int SetUpDictionaryEnvironment(const std::string& startFolder, messages::CBaseDebug* messages,
                               const KakasiDictionaries& system) {
    const std::string ownKanwa = OwnKanwaDictPath(startFolder);
    const std::string ownItaiji = OwnItaijiDictPath(startFolder);
    const std::optional<std::string> itaiji = FirstUsable(ownItaiji, system.itaiji);

    if (!IsUsableDictionary(ownKanwa)) {
        // No dictionary of our own: the system's serves, and nothing may name a missing file.
        RepairIfUnusable(kKanwaVariable, kKanwaLegacyVariable, system.kanwa, IfUsable(system.kanwa));
        RepairIfUnusable(kItaijiVariable, kItaijiLegacyVariable, system.itaiji, itaiji);
        return 0;
    }
    if (platform::GetEnv(kKanwaVariable) == ownKanwa) {
        RepairIfUnusable(kItaijiVariable, kItaijiLegacyVariable, system.itaiji, itaiji);
        return 0;
    }

    std::string script = "export KANWADICTPATH=" + ShellQuote(ownKanwa) + "\n";
    if (itaiji) {
        script += "export ITAIJIDICTPATH=" + ShellQuote(*itaiji) + "\n";
    }
    const std::string scriptPath = JoinPath(startFolder, "setenv.sh");
    if (!platform::WriteWholeFile(scriptPath, script) && messages != nullptr) {
        *messages << sorakin::messages::FillText(sorakin::messages::texts::kError, {"setenv.sh: " + scriptPath});

        messages->EndLine();
    }
    // Without the variable in place a restart would only come back here again.
    if (!platform::SetEnv(kKanwaVariable, ownKanwa)) {
        return 0;
    }
    PointAt(kItaijiVariable, kItaijiLegacyVariable, itaiji);
    return 1;
}

} // namespace sorakin::text
