// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fixed texts of the core's message lines, boxes and status texts, as
// templates: %1, %2 ... stand for the parts that vary (paths, names, numbers).
// The Japanese text is the key of its translation; a front end that speaks
// another language translates each shown line by the template it matches.

#include <span>

// Marks a text for the translation tools (lupdate reads it as QT_TRANSLATE_NOOP)
// and leaves it as it is.
#define SORAKIN_TRANSLATE_NOOP(context, text) text

namespace sorakin::messages {

struct CatalogueEntry {
    const char* context;
    const char* text;
};

inline constexpr const char* kMessageContext = "Messages";

// The core's templates, most specific first where two could match one line.
std::span<const CatalogueEntry> CoreCatalogue();

} // namespace sorakin::messages
