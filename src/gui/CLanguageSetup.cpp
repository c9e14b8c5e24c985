// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/CLanguageSetup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "app/CSettings.h"
#include "gui/ShownDate.h"
#include "gui/WindowCatalogue.h"
#include "messages/CTextTranslator.h"
#include "messages/CoreTexts.h"
#include "messages/TextCatalogue.h"

namespace sorakin::gui {

namespace {

// Chooses Japanese or English and keeps the matching translators installed for the lifetime of one
// CLanguageSetup. The constructor passes the saved setting through Choose to Install, which
// records the result in g_current for Current to return. English uses the program's own
// translation and a text translator over the core and window catalogues, while Japanese loads only
// Qt's translation. The destructor takes these out again and sets g_current back to Japanese.
messages::UiLanguage g_current = messages::UiLanguage::Japanese;

std::string LookUp(const char* context, const char* text) {
    const QString translated = QCoreApplication::translate(context, text);
    // translate() returns the source text when it finds no translation. That case becomes an empty
    // string, and so does a translation equal to its source.
    return translated == QString::fromUtf8(text) ? std::string() : translated.toStdString();
}

} // namespace

CLanguageSetup::CLanguageSetup(const std::string& startFolder) {
    Install(Choose(app::CSettings::ReadLanguage(startFolder)));
}

CLanguageSetup::~CLanguageSetup() {
    messages::InstallTextTranslator(nullptr);
    // The flags are true only when both loading and installing succeeded, so only an installed
    // translator is removed.
    if (m_programInstalled) {
        QCoreApplication::removeTranslator(&m_program);
    }
    if (m_qtInstalled) {
        QCoreApplication::removeTranslator(&m_qt);
    }
    g_current = messages::UiLanguage::Japanese;
}

messages::UiLanguage CLanguageSetup::Choose(const std::string& setting) {
    // A name that parses wins; anything else falls through to the desktop's languages, handed on
    // in the order Qt lists them.
    if (const std::optional<messages::UiLanguage> chosen = messages::ParseLanguageName(setting)) {
        return *chosen;
    }
    std::vector<std::string> locales;
    for (const QString& name : QLocale::system().uiLanguages()) {
        locales.push_back(name.toStdString());
    }
    return messages::LanguageOfLocales(locales);
}

messages::UiLanguage CLanguageSetup::Current() {
    return g_current;
}

QLocale CLanguageSetup::LocaleOf(messages::UiLanguage language) {
    const QLocale::Language wanted = language == messages::UiLanguage::English ? QLocale::English : QLocale::Japanese;
    const QLocale desktop = QLocale::system();
    // With English wanted, an en_GB desktop keeps its en_GB locale, while a ja_JP desktop gets
    // Qt's default English locale.
    return desktop.language() == wanted ? desktop : QLocale(wanted);
}

void CLanguageSetup::Install(messages::UiLanguage language) {
    g_current = language;
    if (language == messages::UiLanguage::Japanese) {
        // The program speaks Japanese; so should Qt's own buttons and dialogs.
        m_qtInstalled = m_qt.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                        QCoreApplication::installTranslator(&m_qt);
        messages::InstallTextTranslator(nullptr);
        return;
    }
    // The program's translation is installed before the text translator is built, because LookUp
    // finds its texts through QCoreApplication.
    m_programInstalled =
        m_program.load(QStringLiteral(":/i18n/sorakin_en.qm")) && QCoreApplication::installTranslator(&m_program);
    auto translator = std::make_shared<messages::CTextTranslator>(messages::CoreCatalogue(), LookUp);
    translator->Add(WindowCatalogue(), LookUp);
    // The log's dates are Japanese text; the window shows them in English.
    translator->FormatPart(messages::texts::kConvertedOn, 1,
                           [locale = LocaleOf(language)](std::string_view date) { return ShownLogDate(date, locale); });
    // Handed over last, once both catalogues and the date formatter are in place.
    messages::InstallTextTranslator(std::move(translator));
}

} // namespace sorakin::gui
