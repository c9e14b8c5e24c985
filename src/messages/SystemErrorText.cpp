// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/SystemErrorText.h"

#include <cstring>
#include <locale.h>

#include "messages/CTextTranslator.h"

namespace sorakin::messages {

namespace {

// The C locale, made once and kept for the run.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::string SystemErrorText(int error) {
    if (HasTextTranslator()) {
        if (const locale_t c = CLocale(); c != static_cast<locale_t>(nullptr)) {
            return strerror_l(error, c);
        }
    }
    return std::strerror(error);
}

} // namespace sorakin::messages
