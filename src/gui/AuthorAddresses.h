// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The project's web page and mail address, shown in the version information
// and opened by the Help menu. The build names them (SORAKIN_HOMEPAGE,
// SORAKIN_MAIL); section "author" of sorakin.ini, keys "WebPage" and "Mail",
// may name others, read at start and never written. An address that is empty
// is not shown, and its menu item is not offered.

#include <string>

namespace sorakin::gui {

struct AuthorAddresses {
    static constexpr const char* kSection = "author";
    static constexpr const char* kWebPageKey = "WebPage";
    static constexpr const char* kMailKey = "Mail";

    std::string webPage;
    std::string mail;

    // The addresses the build names.
    static AuthorAddresses Built();
    // The settings' addresses; an empty or missing value keeps the one given.
    static AuthorAddresses Load(const std::string& settingsPath, const AuthorAddresses& defaults = Built());
};

} // namespace sorakin::gui
