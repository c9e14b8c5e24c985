// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The author web page and mail address shown in the version information and
// opened by the Help menu. They are settings of their own: section "author"
// of sorakin.ini, keys "WebPage" and "Mail", read at start and never written.

#include <string>

namespace sorakin::gui {

struct AuthorAddresses {
    static constexpr const char* kSection = "author";
    static constexpr const char* kWebPageKey = "WebPage";
    static constexpr const char* kMailKey = "Mail";
    static constexpr const char* kDefaultWebPage = "https://sorakin.example.org/";
    static constexpr const char* kDefaultMail = "sorakin@example.org";

    std::string webPage = kDefaultWebPage;
    std::string mail = kDefaultMail;

    // An empty or missing value keeps the default.
    static AuthorAddresses Load(const std::string& settingsPath);
};

} // namespace sorakin::gui
