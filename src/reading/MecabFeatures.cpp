// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabFeatures.h"

namespace sorakin::reading {

// Cuts a MeCab feature list into its fields and turns the part-of-speech fields into a WordClass.
// SplitFeatures goes from comma to comma and returns views into the caller's text, so that text
// must outlive them; an empty list gives one empty field. WordClassOf then works on two plain
// strings and keeps no state.
std::vector<std::string_view> SplitFeatures(std::string_view features) {
    std::vector<std::string_view> fields;
    size_t pos = 0;
    while (true) {
        if (pos < features.size() && features[pos] == '"') {
            // A quoted field runs to the quote that is not doubled.
            size_t close = pos + 1;
            while (close < features.size()) {
                if (features[close] == '"') {
                    if (close + 1 < features.size() && features[close + 1] == '"') {
                        close += 2;
                        continue;
                    }
                    break;
                }
                ++close;
            }
            // For "1,0",x the closing quote is at 4, so the field is 1,0 and the search for the
            // next comma starts at the quote, past the comma inside. With no closing quote the
            // field runs to the end of the list.
            fields.push_back(features.substr(pos + 1, close - pos - 1));
            pos = features.find(',', close);
        } else {
            const auto comma = features.find(',', pos);
            fields.push_back(
                features.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
            pos = comma;
        }
        if (pos == std::string_view::npos) {
            return fields;
        }
        // A comma at the very end leaves pos at the size, which adds one last empty field: a,
        // gives a and an empty one.
        ++pos;
    }
}

WordClass WordClassOf(std::string_view major, std::string_view minor) {
    // A suffix is a subclass in IPAdic (名詞,接尾 / 動詞,接尾 / 形容詞,接尾) and
    // a class of its own in UniDic (接尾辞).
    if (minor == "接尾" || major == "接尾辞") {
        return WordClass::Suffix;
    }
    // Nouns stay out of the table below because their class depends on the subclass too.
    if (major == "名詞") {
        return minor == "固有名詞" ? WordClass::ProperNoun : WordClass::Noun;
    }
    const struct {
        std::string_view major;
        WordClass wordClass;
    } classes[] = {
        {"代名詞", WordClass::Noun},          {"動詞", WordClass::Verb},       {"形容詞", WordClass::Adjective},
        {"形状詞", WordClass::Adjective},     {"副詞", WordClass::Adverb},     {"助詞", WordClass::Particle},
        {"助動詞", WordClass::AuxiliaryVerb}, {"接頭詞", WordClass::Prefix},   {"接頭辞", WordClass::Prefix},
        {"記号", WordClass::Symbol},          {"補助記号", WordClass::Symbol}, {"空白", WordClass::Symbol},
    };
    for (const auto& entry : classes) {
        if (entry.major == major) {
            return entry.wordClass;
        }
    }
    return WordClass::Other;
}

} // namespace sorakin::reading
