// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliLanguage.h"

#include <array>
#include <cstring>

#include "app/CSettings.h"
#include "messages/CTextTranslator.h"

namespace sorakin::cli {

namespace {

// Chooses the language of one command and keeps it in force while a ScopedCliLanguage object
// lives. The option decides first, then the Language setting, then the locales of the environment.
// For English, this catalogue and the core's go into one translator, both with LookUpEnglish as
// their lookup; any other language installs a null translator.
constexpr std::array kCli{
    messages::CatalogueEntry{"Cli", kNameUnchanged},
};

std::string LookUpEnglish(const char* context, const char* text) {
    for (const TranslatedText& entry : EnglishTexts()) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, text) == 0) {
            return entry.translation;
        }
    }
    // An unknown pair of context and source gives an empty string.
    return std::string();
}

} // namespace

std::span<const messages::CatalogueEntry> CliCatalogue() {
    return kCli;
}

messages::UiLanguage ChooseCliLanguage(const std::optional<messages::UiLanguage>& option,
                                       const std::string& startFolder, const EnvironmentLookup& getEnv) {
    if (option) {
        return *option;
    }
    // A setting that ParseLanguageName does not accept falls through to the locales.
    if (const std::optional<messages::UiLanguage> setting =
            messages::ParseLanguageName(app::CSettings::ReadLanguage(startFolder))) {
        return *setting;
    }
    return messages::LanguageOfLocales(messages::LocalesFromEnvironment(getEnv));
}

ScopedCliLanguage::ScopedCliLanguage(messages::UiLanguage language) {
    if (language == messages::UiLanguage::English) {
        // The command line's own templates first: they are more specific than the core's.
        auto translator = std::make_shared<messages::CTextTranslator>(CliCatalogue(), LookUpEnglish);
        translator->Add(messages::CoreCatalogue(), LookUpEnglish);
        InstallTextTranslator(std::move(translator));
    } else {
        messages::InstallTextTranslator(nullptr);
    }
}

ScopedCliLanguage::~ScopedCliLanguage() {
    // Installs null, not the translator that was there before, so a nested object would end the
    // outer one's language early.
    messages::InstallTextTranslator(nullptr);
}

} // namespace sorakin::cli
