// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The language of the interface: Japanese, the program's own, or English.
// The user's choice (a setting or an option) comes first; without one, the
// first language the desktop names decides: Japanese for Japanese, English
// for any other, since a reader of neither is better served by Latin letters.
// A locale that names no language (C, POSIX) keeps the program's Japanese.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorakin::messages {

enum class UiLanguage { Japanese, English };

// "ja" or "en" (any case); nullopt for anything else, the empty text included.
std::optional<UiLanguage> ParseLanguageName(std::string_view name);
// The short name written in settings and options: "ja" or "en".
const char* LanguageName(UiLanguage language);

// Locale names as the desktop gives them ("ja_JP.UTF-8", "en-US", "de"): the
// first that is not C or POSIX decides, Japanese for "ja", English for any
// other; English when there is none (the C locale).
UiLanguage LanguageOfLocales(const std::vector<std::string>& locales);

// The locale names the environment gives, in the order the desktop reads
// them: each of LANGUAGE (a list split at ':'), then the first set of
// LC_ALL, LC_MESSAGES and LANG.
std::vector<std::string>
LocalesFromEnvironment(const std::function<std::optional<std::string>(const std::string&)>& getEnv);

} // namespace sorakin::messages
