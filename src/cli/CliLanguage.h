// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The language of sorakin-cli's message lines, questions and notices: the
// option --language, else sorakin.ini's [main] Language, else the
// environment's language. English comes from the program's translation
// (the same .ts the desktop program compiles), turned into a table at build time.

#include <optional>
#include <span>
#include <string>

#include "cli/StartFolder.h"
#include "messages/TextCatalogue.h"
#include "messages/UiLanguage.h"

namespace sorakin::cli {

messages::UiLanguage ChooseCliLanguage(const std::optional<messages::UiLanguage>& option,
                                       const std::string& startFolder, const EnvironmentLookup& getEnv);

// The texts of the lines only the command line prints, and their templates.
inline constexpr const char* kNameUnchanged = SORAKIN_TRANSLATE_NOOP("Cli", "名前：%1 (変更なし)");
std::span<const messages::CatalogueEntry> CliCatalogue();

// Installs the language's translator; puts the Japanese texts back at the end.
class ScopedCliLanguage {
public:
    explicit ScopedCliLanguage(messages::UiLanguage language);
    ~ScopedCliLanguage();
    ScopedCliLanguage(const ScopedCliLanguage&) = delete;
    ScopedCliLanguage& operator=(const ScopedCliLanguage&) = delete;
};

// One translated text of the English translation (generated from the .ts file).
struct TranslatedText {
    const char* context;
    const char* source;
    const char* translation;
};
std::span<const TranslatedText> EnglishTexts();

} // namespace sorakin::cli
