// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/Romanise.h"

#include "reading/Kana.h"
#include "reading/SpellRomaji.h"

namespace sorakin::reading {
namespace {

// Writes a list of words as one romaji string. For each word Romanise gets the text from WordText,
// decides from the word before it whether a space goes between them, applies the letter case and
// appends the result. The helpers look at one word or at a neighbouring pair; only Romanise
// carries state along the name, the output and the last word written.
bool Is(const ReadingWord& word, WordClass wordClass) {
    return word.wordClass == wordClass;
}

// The particle the word is, written in katakana, when it is a particle.
std::string ParticleKana(const ReadingWord& word) {
    return Is(word, WordClass::Particle) ? ToKatakana(word.surface) : std::string();
}

std::string WordText(const ReadingWord& word, RomajiStyle style, bool particlesAsSpoken) {
    if (word.reading.empty()) {
        return word.surface;
    }
    // This comes before the spelling because the reading alone cannot tell the particle は from any
    // other ハ; the word class decides.
    if (particlesAsSpoken) {
        const std::string particle = ParticleKana(word);
        if (particle == "ハ") {
            return "wa";
        }
        if (particle == "ヘ") {
            return "e";
        }
        if (particle == "ヲ") {
            return "o";
        }
    }
    // The ending matters for a verb read オモウ: as VerbEnding it is spelled omou, while Plain would
    // take the last ウ as a long vowel and give omo in Hepburn.
    const bool verb = Is(word, WordClass::Verb) && word.reading.ends_with("ウ");
    return SpellRomaji(word.reading, style, verb ? WordEnding::VerbEnding : WordEnding::Plain);
}

bool StartsWithSpace(std::string_view text) {
    return text.starts_with(' ') || text.starts_with("　");
}

bool EndsWithSpace(std::string_view text) {
    return text.ends_with(' ') || text.ends_with("　");
}

// Nothing is added between two words that a symbol or a space already keeps
// apart.
bool AlreadyApart(const ReadingWord& previous, const ReadingWord& word) {
    return Is(previous, WordClass::Symbol) || Is(word, WordClass::Symbol) || EndsWithSpace(previous.surface) ||
           StartsWithSpace(word.surface);
}

// Whether a word is written together with the one before it, as one word.
bool JoinsPrevious(const ReadingWord& previous, const ReadingWord& word) {
    if (Is(word, WordClass::Suffix) || Is(word, WordClass::AuxiliaryVerb) || Is(previous, WordClass::Prefix)) {
        return true;
    }
    const std::string particle = ParticleKana(word);
    const bool conjugates =
        Is(previous, WordClass::Verb) || Is(previous, WordClass::Adjective) || Is(previous, WordClass::AuxiliaryVerb);
    // 食べ and て become tabete when words are joined, since て follows a verb; after a noun the same
    // particle stands alone.
    return conjugates && (particle == "テ" || particle == "デ" || particle == "バ");
}

// Upper case for the lower-case letter at text[pos]: ASCII, or a vowel with a
// macron (ā is C4 81 in UTF-8, Ā C4 80; the same for ē ī ō ū).
void CapitaliseAt(std::string& text, size_t pos) {
    const char c = text[pos];
    if (c >= 'a' && c <= 'z') {
        text[pos] = static_cast<char>(c - 'a' + 'A');
        return;
    }
    if (pos + 1 >= text.size()) {
        return;
    }
    for (const std::string_view macron : {"ā", "ē", "ī", "ō", "ū"}) {
        if (std::string_view(text).substr(pos, 2) == macron) {
            // In all five pairs the capital is one below the small letter in the second byte, so
            // the length of the text does not change: ō C5 8D becomes Ō C5 8C.
            text[pos + 1] = static_cast<char>(text[pos + 1] - 1);
            return;
        }
    }
}

void CapitaliseWords(std::string& text, bool startsWord) {
    for (size_t pos = 0; pos < text.size(); ++pos) {
        // One word's romaji can hold spaces of its own, from ・ in the reading, and the letter
        // after each gets a capital even when the word joins the one before.
        if ((pos == 0 && startsWord) || (pos > 0 && text[pos - 1] == ' ')) {
            CapitaliseAt(text, pos);
        }
    }
}

void LowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

} // namespace

std::string RomaniseReading(std::string_view katakana, RomajiStyle style) {
    return SpellRomaji(katakana, style);
}

std::string Romanise(const ReadingWords& words, const RomajiOptions& options) {
    std::string out;
    const ReadingWord* previous = nullptr;
    for (const ReadingWord& word : words) {
        std::string text = WordText(word, options.style, options.particlesAsSpoken);
        if (text.empty()) {
            // A reading can spell to nothing, as a lone ッ does. Skipping the word before previous
            // is set avoids a double space: the next word is compared with the last one that was
            // written.
            continue;
        }
        bool startsWord = true;
        if (previous != nullptr && !AlreadyApart(*previous, word)) {
            const bool joined = options.spacing != WordSpacing::AsSplit && JoinsPrevious(*previous, word);
            // Kept apart from the space itself, so that with spacing None a word that is not
            // joined still gets its capital in Title.
            startsWord = !joined;
            if (!joined && options.spacing != WordSpacing::None) {
                out += ' ';
            }
        }
        if (options.letterCase == LetterCase::Lower) {
            LowerAscii(text);
        } else if (options.letterCase == LetterCase::Title && !word.reading.empty()) {
            CapitaliseWords(text, startsWord);
        }
        out += text;
        previous = &word;
    }
    return out;
}

} // namespace sorakin::reading
