// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/UiLanguage.h"

#include <cctype>

namespace sorakin::messages {

namespace {

std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes above 0x7F become where char is signed.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The language part of a locale name: "ja" of "ja_JP.UTF-8@x" or "ja-JP".
std::string LanguagePart(std::string_view locale) {
    // A name without any of these separators gives npos, and substr then takes all of it, so "de"
    // stays "de". A name that begins with one gives an empty part, which LanguageOfLocales skips.
    const std::size_t end = locale.find_first_of("_-.@");
    return Lower(locale.substr(0, end));
}

} // namespace

std::optional<UiLanguage> ParseLanguageName(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "ja") {
        return UiLanguage::Japanese;
    }
    if (lower == "en") {
        return UiLanguage::English;
    }
    return std::nullopt;
}

const char* LanguageName(UiLanguage language) {
    return language == UiLanguage::English ? "en" : "ja";
}

// Order matters: {"C", "de_DE", "ja_JP"} skips "C" and answers English at "de_DE", without
// reaching the Japanese entry.
UiLanguage LanguageOfLocales(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        const std::string language = LanguagePart(locale);
        if (language.empty() || language == "c" || language == "posix") {
            continue;
        }
        return language == "ja" ? UiLanguage::Japanese : UiLanguage::English;
    }
    // Only C or POSIX, or nothing set (which is C): no language was chosen,
    // and the untranslated locale speaks English.
    return UiLanguage::English;
}

std::vector<std::string>
LocalesFromEnvironment(const std::function<std::optional<std::string>(const std::string&)>& getEnv) {
    std::vector<std::string> locales;
    if (auto list = getEnv("LANGUAGE")) {
        std::size_t start = 0;
        // The bound includes size() so that a list ending in ':' makes one last round with an
        // empty item, which is dropped. "de::ja" gives "de" and "ja".
        while (start <= list->size()) {
            const std::size_t end = list->find(':', start);
            const std::string item = list->substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!item.empty()) {
                locales.push_back(item);
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    // Only the first of these that is set and not empty is added, after all of LANGUAGE, so LC_ALL
    // hides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = getEnv(name);
        if (value && !value->empty()) {
            locales.push_back(*value);
            break;
        }
    }
    return locales;
}

} // namespace sorakin::messages
