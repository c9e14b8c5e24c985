// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/AuthorAddresses.h"

#include "app/BuildInfo.h"
#include "ini/Profile.h"

namespace sorakin::gui {

AuthorAddresses AuthorAddresses::Built() {
    // Filled by position, web page first and mail second: reordering the struct's fields would
    // swap them.
    return AuthorAddresses{build::kHomepage, build::kMail};
}

AuthorAddresses AuthorAddresses::Load(const std::string& settingsPath, const AuthorAddresses& defaults) {
    AuthorAddresses addresses = defaults;
    std::string webPage = ini::GetProfileString(settingsPath, kSection, kWebPageKey, "");
    std::string mail = ini::GetProfileString(settingsPath, kSection, kMailKey, "");
    // Each address is replaced on its own, and an empty value changes nothing, so the settings can
    // replace a default but not remove it.
    if (!webPage.empty()) {
        addresses.webPage = webPage;
    }
    if (!mail.empty()) {
        addresses.mail = mail;
    }
    return addresses;
}

} // namespace sorakin::gui
