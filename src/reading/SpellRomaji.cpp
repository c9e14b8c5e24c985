// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/SpellRomaji.h"

#include "reading/KanaSyllables.h"

#include <vector>

namespace sorakin::reading {
namespace {

// Two vowels that make one long vowel in the Hepburn styles; ii and ei are
// written as they are (oniisan, sensei).
bool MakeLongVowel(char first, char second) {
    return (first == second && first != 'i') || (first == 'o' && second == 'u');
}

std::string_view Macron(char vowel) {
    switch (vowel) {
    case 'a':
        return "ā";
    case 'i':
        return "ī";
    case 'u':
        return "ū";
    case 'e':
        return "ē";
    default:
        return "ō";
    }
}

bool StartsWithVowel(const std::string& romaji) {
    return !romaji.empty() && std::string_view("aeiou").find(romaji.front()) != std::string_view::npos;
}

class Speller {
public:
    explicit Speller(RomajiStyle style) : m_style(style == RomajiStyle::Kakasi ? RomajiStyle::Hepburn : style) {}

    std::string Spell(const std::vector<Syllable>& syllables, WordEnding ending) {
        for (size_t i = 0; i < syllables.size(); ++i) {
            const Syllable& syllable = syllables[i];
            const bool last = i + 1 == syllables.size();
            switch (syllable.kind) {
            case SyllableKind::Kana:
                Kana(syllable, last && ending == WordEnding::VerbEnding);
                break;
            case SyllableKind::SmallTsu:
                Reset();
                m_smallTsu = true;
                break;
            case SyllableKind::N:
                Reset();
                m_out += N(last ? nullptr : &syllables[i + 1]);
                m_afterN = true;
                break;
            case SyllableKind::LongMark:
                LongMark();
                break;
            case SyllableKind::Other:
                Reset();
                m_out += syllable.romaji;
                break;
            }
        }
        return std::move(m_out);
    }

private:
    void Reset() {
        m_vowel = 0;
        m_long = false;
        m_afterN = false;
        m_smallTsu = false;
    }

    void Kana(const Syllable& syllable, bool verbEnding) {
        const char vowel = syllable.romaji.back();
        const bool lengthens = syllable.bareVowel && m_vowel != 0 && !m_long && m_style != RomajiStyle::Wapuro &&
                               MakeLongVowel(m_vowel, vowel) && !(verbEnding && vowel == 'u');
        if (lengthens) {
            Lengthen();
            return;
        }
        if (m_smallTsu && !StartsWithVowel(syllable.romaji)) {
            // matcha in the Hepburn styles; maccha in Wapuro, as every other ッ
            // doubles the letter after it.
            const bool tch = m_style != RomajiStyle::Wapuro && syllable.romaji.starts_with("ch");
            m_out += tch ? 't' : syllable.romaji.front();
        }
        Reset();
        m_out += syllable.romaji;
        m_vowel = vowel;
    }

    // ン before a vowel or y; the reasons are at RomaniseReading.
    std::string_view N(const Syllable* next) const {
        const bool vowelOrY = next != nullptr && next->kind == SyllableKind::Kana &&
                              (StartsWithVowel(next->romaji) || next->romaji.front() == 'y');
        if (!vowelOrY || m_style == RomajiStyle::Hepburn) {
            return "n";
        }
        return m_style == RomajiStyle::HepburnMacron ? "n'" : "nn";
    }

    void LongMark() {
        m_smallTsu = false;
        if (m_style == RomajiStyle::Wapuro) {
            // ー repeats the sound before it, ン included.
            if (m_vowel != 0) {
                m_out += m_vowel;
            } else if (m_afterN) {
                m_out += 'n';
            }
            return;
        }
        if (m_vowel != 0 && !m_long) {
            Lengthen();
        }
    }

    // The vowel just written becomes long: a macron, or nothing in Hepburn.
    void Lengthen() {
        if (m_style == RomajiStyle::HepburnMacron) {
            m_out.pop_back();
            m_out += Macron(m_vowel);
        }
        m_long = true;
    }

    RomajiStyle m_style;
    std::string m_out;
    char m_vowel = 0;    // the vowel of the kana just written, 0 after anything else
    bool m_long = false; // that vowel is already long
    bool m_afterN = false;
    bool m_smallTsu = false; // a ッ waits for the consonant it doubles
};

} // namespace

std::string SpellRomaji(std::string_view katakana, RomajiStyle style, WordEnding ending) {
    const KanaSpelling spelling = style == RomajiStyle::Wapuro ? KanaSpelling::Wapuro : KanaSpelling::Hepburn;
    return Speller(style).Spell(SplitSyllables(katakana, spelling), ending);
}

} // namespace sorakin::reading
