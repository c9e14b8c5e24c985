// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/CTextTranslator.h"

#include <atomic>
#include <mutex>

namespace sorakin::messages {

namespace {

// "%1".."%9" at position i, or 0.
int ArgumentAt(std::string_view text, std::size_t i) {
    // Just one digit counts: "%12" is argument 1 followed by the text "2", and "%0" or a "%" at
    // the end is ordinary text.
    if (i + 1 < text.size() && text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
        return text[i + 1] - '0';
    }
    return 0;
}

} // namespace

CTextTranslator::CTextTranslator(std::span<const CatalogueEntry> entries, const Lookup& lookup) {
    Add(entries, lookup);
}

void CTextTranslator::Add(std::span<const CatalogueEntry> entries, const Lookup& lookup) {
    for (const CatalogueEntry& entry : entries) {
        Template pattern;
        pattern.translation = lookup(entry.context, entry.text);
        // Without a translation of its own a text gets no template, so its lines can still be
        // taken by a more general template further on.
        if (pattern.translation.empty() || pattern.translation == entry.text) {
            continue;
        }
        const std::string_view text = entry.text;
        pattern.source = entry.text;
        // Starting with one piece keeps fixed one longer than arguments, which Match relies on:
        // "%1 -> %2" gives "", " -> ", "" and the arguments 1, 2.
        pattern.fixed.emplace_back();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (const int argument = ArgumentAt(text, i)) {
                pattern.arguments.push_back(argument);
                pattern.fixed.emplace_back();
                ++i;
            } else {
                pattern.fixed.back() += text[i];
            }
        }
        pattern.formats.resize(pattern.arguments.size());
        m_templates.push_back(std::move(pattern));
    }
}

// Reaches just the templates present now, so call it after the Add that brings the text; a
// template added later starts with empty formats.
bool CTextTranslator::FormatPart(std::string_view templateText, int argument, const PartFormat& format) {
    bool found = false;
    for (Template& pattern : m_templates) {
        if (pattern.source != templateText) {
            continue;
        }
        for (std::size_t k = 0; k < pattern.arguments.size(); ++k) {
            if (pattern.arguments[k] == argument) {
                pattern.formats[k] = format;
                found = true;
            }
        }
    }
    return found;
}

bool CTextTranslator::Match(const Template& pattern, std::string_view line, std::vector<std::string_view>& parts) {
    parts.clear();
    const std::vector<std::string>& fixed = pattern.fixed;
    // A template with no varying part must equal the whole line.
    if (fixed.size() == 1) {
        return line == fixed.front();
    }
    // The size test keeps the first and last pieces from sharing characters: for "ab%1ba" the line
    // "aba" passes both end tests, but 3 is less than 4.
    if (!line.starts_with(fixed.front()) || !line.ends_with(fixed.back()) ||
        line.size() < fixed.front().size() + fixed.back().size()) {
        return false;
    }
    std::size_t position = fixed.front().size();
    const std::size_t end = line.size() - fixed.back().size();
    // Each fixed piece in between at its first place; the varying parts fill the gaps.
    for (std::size_t k = 1; k + 1 < fixed.size(); ++k) {
        // Searching only up to end keeps the last piece out of reach. With "%1 -> %2", the line "a
        // -> b -> c" gives "a" and "b -> c".
        const std::size_t found = line.substr(0, end).find(fixed[k], position);
        if (found == std::string_view::npos) {
            return false;
        }
        // The parts are views into the line, so they are valid only while its text lives.
        parts.push_back(line.substr(position, found - position));
        position = found + fixed[k].size();
    }
    parts.push_back(line.substr(position, end - position));
    return true;
}

std::string CTextTranslator::Fill(const Template& pattern, const std::vector<std::string_view>& parts) {
    const std::string& translation = pattern.translation;
    std::string out;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        if (const int argument = ArgumentAt(translation, i)) {
            // Going by number lets a translation reorder or repeat parts: "%2 (%1)" with the parts
            // "a", "b" gives "b (a)". A number the source text lacks adds nothing.
            for (std::size_t k = 0; k < pattern.arguments.size(); ++k) {
                if (pattern.arguments[k] == argument) {
                    out += pattern.formats[k] ? pattern.formats[k](parts[k]) : std::string(parts[k]);
                }
            }
            ++i;
        } else {
            out += translation[i];
        }
    }
    return out;
}

std::string CTextTranslator::TranslateLine(std::string_view line) const {
    const std::size_t indent = line.find_first_not_of("\t ");
    // An empty or blank line has no body to match and comes back as it is.
    if (indent == std::string_view::npos) {
        return std::string(line);
    }
    const std::string_view body = line.substr(indent);
    std::vector<std::string_view> parts;
    for (const Template& pattern : m_templates) {
        if (Match(pattern, body, parts)) {
            return std::string(line.substr(0, indent)) + Fill(pattern, parts);
        }
    }
    return std::string(line);
}

std::string CTextTranslator::Translate(std::string_view text) const {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // The last piece is handled even when empty, so "a\n" keeps its final newline.
        out += TranslateLine(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        start = end + 1;
    }
}

namespace {

std::mutex g_mutex;
std::shared_ptr<const CTextTranslator> g_translator;
std::atomic<bool> g_installed{false};

} // namespace

void InstallTextTranslator(std::shared_ptr<const CTextTranslator> translator) {
    std::lock_guard lock(g_mutex);
    g_translator = std::move(translator);
    // Set under the lock together with the pointer, so the flag follows the last install; a null
    // translator switches translation off.
    g_installed.store(g_translator != nullptr);
}

bool HasTextTranslator() {
    return g_installed.load();
}

std::string TranslateText(std::string_view text) {
    if (!g_installed.load()) {
        return std::string(text);
    }
    std::shared_ptr<const CTextTranslator> translator;
    {
        std::lock_guard lock(g_mutex);
        // The copied shared_ptr keeps this translator alive while it works outside the lock, even
        // if another is installed meanwhile. It can be null if the translator was removed after
        // the flag was read.
        translator = g_translator;
    }
    return translator != nullptr ? translator->Translate(text) : std::string(text);
}

} // namespace sorakin::messages
