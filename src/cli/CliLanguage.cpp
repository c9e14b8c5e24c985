// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliLanguage.h"

#include <array>
#include <cstring>

#include "app/CSettings.h"
#include "messages/CTextTranslator.h"

namespace sorakin::cli {

namespace {

constexpr std::array kCli{
    CatalogueEntry{"Cli", SORAKIN_TRANSLATE_NOOP("Cli", "名前：%1 (変更なし)")},
};

std::string LookUpEnglish(const char* context, const char* text) {
    for (const TranslatedText& entry : EnglishTexts()) {
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, text) == 0) {
            return entry.translation;
        }
    }
    return std::string();
}

} // namespace

std::span<const CatalogueEntry> CliCatalogue() {
    return kCli;
}

UiLanguage ChooseCliLanguage(const std::optional<UiLanguage>& option, const std::string& startFolder,
                             const EnvironmentLookup& getEnv) {
    if (option) {
        return *option;
    }
    if (const std::optional<UiLanguage> setting = ParseLanguageName(CSettings::ReadLanguage(startFolder))) {
        return *setting;
    }
    return LanguageOfLocales(LocalesFromEnvironment(getEnv));
}

ScopedCliLanguage::ScopedCliLanguage(UiLanguage language) {
    if (language == UiLanguage::English) {
        // The command line's own templates first: they are more specific than the core's.
        auto translator = std::make_shared<CTextTranslator>(CliCatalogue(), LookUpEnglish);
        translator->Add(CoreCatalogue(), LookUpEnglish);
        InstallTextTranslator(std::move(translator));
    } else {
        InstallTextTranslator(nullptr);
    }
}

ScopedCliLanguage::~ScopedCliLanguage() {
    InstallTextTranslator(nullptr);
}

} // namespace sorakin::cli
