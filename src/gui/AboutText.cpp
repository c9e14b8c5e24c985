// SPDX-License-Identifier: GPL-2.0-or-later
#include "gui/AboutText.h"

#include <QtGlobal>

#include "app/BuildInfo.h"
#include "app/CApplication.h"
#include "gui/WindowTexts.h"
#include "messages/FillText.h"

namespace sorakin::gui {

namespace {

std::string Named(const char* name, const std::string& version) {
    // An empty version gives the bare name without a trailing space: "KAKASI" and "2.3.6" give
    // "KAKASI 2.3.6", "KAKASI" and "" give "KAKASI".
    return version.empty() ? std::string(name) : std::string(name) + " " + version;
}

} // namespace

std::string LibrariesInUse() {
    return Named("KAKASI", build::kKakasiVersion) + " , " + Named("TagLib", build::kTagLibVersion) + " , " +
           Named("Qt", qVersion());
}

std::string AboutText(const std::string& startFolder, const AuthorAddresses& addresses) {
    std::string text = "\n";
    text += std::string(app::CApplication::kProgramName) + "  Ver." + app::CApplication::kVersion;
    text += "\n\n";
    if (!addresses.webPage.empty()) {
        text += messages::FillText(texts::kWebPageLine, {addresses.webPage}) + "\n";
    }
    if (!addresses.mail.empty()) {
        text += messages::FillText(texts::kMailLine, {addresses.mail}) + "\n";
    }
    // The blank line closes the address block, so it is added once if either address was written.
    // With neither, the blank line after the version already separates the title from the start
    // folder.
    if (!addresses.webPage.empty() || !addresses.mail.empty()) {
        text += "\n";
    }
    text += messages::FillText(texts::kStartFolderLine, {startFolder}) + "\n";
    text += messages::FillText(texts::kLibrariesLine, {LibrariesInUse()}) + "\n";
    // No line end of its own: the two that follow end this line and leave one blank line below it.
    text += messages::FillText(texts::kLicenceLine, {build::kLicense});
    text += "\n\n";
    return text;
}

} // namespace sorakin::gui
