// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The language of the desktop program, chosen before its first window: the
// setting [main] Language of sorakin.ini ("ja", "en"), or the desktop's
// language when it is empty. In English the program's texts come from the
// translation compiled into its resources, and the lines, boxes and status
// texts of the core are translated as they are shown. In Japanese nothing is
// translated and Qt's own buttons and dialogs speak Japanese too.

#include <string>

#include <QLocale>
#include <QTranslator>

#include "messages/UiLanguage.h"

namespace sorakin::gui {

class CLanguageSetup {
public:
    // Reads the setting from the start folder's sorakin.ini and installs the language.
    explicit CLanguageSetup(const std::string& startFolder);
    // Puts the program back to its Japanese texts.
    ~CLanguageSetup();
    CLanguageSetup(const CLanguageSetup&) = delete;
    CLanguageSetup& operator=(const CLanguageSetup&) = delete;

    // The setting's language, or the desktop's (QLocale::system().uiLanguages()).
    static messages::UiLanguage Choose(const std::string& setting);
    // The language installed last (Japanese before any).
    static messages::UiLanguage Current();
    // The locale of a language: the desktop's when it speaks that language
    // (an English desktop in Britain writes dates its own way), else the
    // language's own.
    static QLocale LocaleOf(messages::UiLanguage language);

private:
    void Install(messages::UiLanguage language);

    QTranslator m_program;
    QTranslator m_qt;
    bool m_programInstalled = false;
    bool m_qtInstalled = false;
};

} // namespace sorakin::gui
