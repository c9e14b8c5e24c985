// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Translates shown texts by templates: each line of a text is matched against
// the templates in order, and the first that matches is replaced by its
// translation with the varying parts put back. A line that matches none, and
// every part that varies (a path, a name), stays as it is.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "messages/TextCatalogue.h"

namespace sorakin::messages {

class CTextTranslator {
public:
    // The translation of a template in a context; empty when there is none.
    using Lookup = std::function<std::string(const char* context, const char* text)>;

    CTextTranslator(std::span<const CatalogueEntry> entries, const Lookup& lookup);
    // Templates added after the first ones, tried after them.
    void Add(std::span<const CatalogueEntry> entries, const Lookup& lookup);

    // What a varying part shows, given the part as the text holds it.
    using PartFormat = std::function<std::string(std::string_view part)>;
    // Part %argument of the template with this (Japanese) text is shown
    // through format: a date in the language's own form, say. False when no
    // translated template has that text or that part.
    bool FormatPart(std::string_view templateText, int argument, const PartFormat& format);

    // Each line (split at "\n") on its own; leading tabs and spaces are kept.
    std::string Translate(std::string_view text) const;
    std::string TranslateLine(std::string_view line) const;

private:
    struct Template {
        std::string source;
        // fixed[0] %a fixed[1] %b ... fixed[n]; arguments holds a, b, ...
        std::vector<std::string> fixed;
        std::vector<int> arguments;
        // Per argument, how its part is shown; empty: as it is.
        std::vector<PartFormat> formats;
        std::string translation;
    };
    static bool Match(const Template& pattern, std::string_view line, std::vector<std::string_view>& parts);
    static std::string Fill(const Template& pattern, const std::vector<std::string_view>& parts);

    std::vector<Template> m_templates;
};

// The translator that the message stream and the user interfaces use; none
// (the Japanese texts unchanged) until a front end installs one.
void InstallTextTranslator(std::shared_ptr<const CTextTranslator> translator);
bool HasTextTranslator();
// The text through the installed translator, or unchanged without one.
std::string TranslateText(std::string_view text);

} // namespace sorakin::messages
