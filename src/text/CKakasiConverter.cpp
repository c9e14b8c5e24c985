// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/CKakasiConverter.h"

#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/Cp932.h"
#include "reading/Kana.h"
#include "reading/Romanise.h"
#include "reading/Utf8.h"
#include "text/CReplaceTable.h"
#include "text/ConversionMemo.h"
#include "text/DictionaryEnvironment.h"
#include "text/KakasiEngine.h"
#include "text/KakasiPass.h"
#include "text/KakasiText.h"
#include "text/KakasiWords.h"
#include "text/MecabSession.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

namespace sorakin::text {
namespace {

// Text with nothing in it counts as space too, as there is no character to find that is neither
// blank nor tab.
bool IsSpace(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// ispunct is undefined for negative values, so bytes of 0x80 and up go through unsigned char
// first. The test for empty text must come before front() and back().
bool EdgeIsPunctuation(const std::string& text) {
    auto punctuation = [](char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; };
    return !text.empty() && (punctuation(text.front()) || punctuation(text.back()));
}

bool IsPlainAscii(const reading::ReadingWord& word) {
    return word.reading.empty() && reading::IsAscii(word.surface) && !IsSpace(word.surface);
}

// Joins a plain ASCII word to the plain ASCII word before it. A blank word or one with a reading
// is stored as it is and ends the run, so what follows starts a new word.
void AppendWord(reading::ReadingWords& words, reading::ReadingWord word) {
    if (!IsPlainAscii(word)) {
        words.push_back(std::move(word));
        return;
    }
    if (!words.empty() && IsPlainAscii(words.back())) {
        words.back().surface += word.surface;
    } else {
        words.push_back(std::move(word));
    }
    // The class is worked out again after every join because the edges move: "vol" and "." give
    // "vol.", a Symbol, and a further "2" gives "vol.2", which is Other. The class the word came
    // with is dropped.
    reading::ReadingWord& last = words.back();
    last.wordClass = EdgeIsPunctuation(last.surface) ? reading::WordClass::Symbol : reading::WordClass::Other;
}

} // namespace

struct CKakasiConverter::Impl {
    const CReplaceTable& before;
    const CReplaceTable& after;
    messages::CBaseDebug& messages;
    bool fastPath = true;
    bool usedFastPath = false;
    // A job's thread sets these; another thread may ask IsAvailable meanwhile.
    std::atomic<int> jobScopes{0};
    // Set before jobScopes leaves zero, so a thread that sees a job running also sees that job's
    // answer.
    std::atomic<bool> availableInJob{false};
    // The texts a job converted, for its own thread alone.
    ConversionMemo memo{};
    bool memoEnabled = true;
    std::thread::id jobThread{};
    std::size_t errorLines = 0; // written so far, to keep only clean conversions

    // The memo has no lock, so a thread other than the job's converts without it. jobThread counts
    // only while a scope is open.
    bool MemoInUse() const { return memoEnabled && jobScopes > 0 && std::this_thread::get_id() == jobThread; }

    std::optional<std::string> RunPasses(const std::string& source, const KakasiOptions& pass2);
    std::optional<reading::ReadingWords> KakasiWords(const std::string& source);
    std::optional<reading::ReadingWords> MecabWords(const std::string& source, const std::string& dictionary);
    std::optional<std::string> WriteEachWord(const reading::ReadingWords& words, ConversionMode mode,
                                             reading::WordSpacing spacing);

    // Raises errorLines with each line, which is how Convert learns that a result must not be kept
    // in the memo.
    void ErrorLine(const std::string& text) {
        ++errorLines;
        messages << sorakin::messages::FillText(sorakin::messages::texts::kError, {text});
        messages.EndLine();
    }
};

// The braces fill Impl's first three fields in the order they are declared. The two tables have
// the same type, so reordering those fields would swap them without a compile error. Impl holds
// references: tables and messages must outlive the converter.
CKakasiConverter::CKakasiConverter(const CReplaceTable& before, const CReplaceTable& after,
                                   messages::CBaseDebug& messages)
    : m_impl(new Impl{before, after, messages}) {}

CKakasiConverter::~CKakasiConverter() {
    delete m_impl;
}

// KAKASI's two passes on a text, with the given second pass; the runs KAKASI
// cannot read pass by unchanged. nullopt (with the error line written) when
// KAKASI could not convert.
std::optional<std::string> CKakasiConverter::Impl::RunPasses(const std::string& source, const KakasiOptions& pass2) {
    KakasiEngine& engine = KakasiEngine::Instance();
    // Cleared first, so that a text with no run for KAKASI reports false.
    usedFastPath = false;
    std::string converted;
    for (const platform::Cp932Run& run : SplitKakasiRuns(source)) {
        if (!run.representable) {
            converted += run.utf8; // KAKASI never sees what it cannot read
            continue;
        }
        const KakasiOutcome outcome = engine.Run(run.cp932, Pass1Options(), pass2, fastPath);
        usedFastPath = outcome.usedCopies;
        // A failed parse is reported but does not stop the conversion; the outcome's status
        // decides that.
        for (int i = 0; i < outcome.failedParses; ++i) {
            ErrorLine("kakasi_getopt_argv()");
        }
        if (outcome.status == KakasiStatus::NoDictionary) {
            // Counted by hand, as this line has its own message and does not go through ErrorLine.
            ++errorLines;
            messages << sorakin::messages::FillText(sorakin::messages::texts::kDictionaryUnreadable,
                                                    {outcome.missingDictionary});
            messages.EndLine();
            // What earlier runs gave is dropped, so a caller gets the whole text converted or none
            // of it.
            return std::nullopt;
        }
        // Output that is not valid CP932 ends up as nullopt like a failed run, so one test below
        // covers both.
        const std::optional<std::string> back =
            outcome.status == KakasiStatus::Converted ? platform::Cp932ToUtf8(outcome.text) : std::nullopt;
        if (!back) {
            ErrorLine("kakasi_do()");
            return std::nullopt;
        }
        converted += *back;
    }
    return converted;
}

std::optional<reading::ReadingWords> CKakasiConverter::Impl::KakasiWords(const std::string& source) {
    const std::optional<std::string> split = RunPasses(source, Pass2ReadingOptions());
    if (!split) {
        return std::nullopt;
    }
    return WordsFromKakasiReading(*split, source);
}

// MeCab's words. A word MeCab has no reading for that holds more than ASCII
// is read by KAKASI instead (a word of symbols, like "）", comes back as the
// one word KAKASI writes for it). ASCII words that follow each other without
// a space (".mp3", "Disc1") stay one word, a Symbol where it starts or ends
// with punctuation, so that no space comes between it and a word beside it.
std::optional<reading::ReadingWords> CKakasiConverter::Impl::MecabWords(const std::string& source,
                                                                        const std::string& dictionary) {
    const reading::MecabLoad& mecab = MecabForReading(dictionary);
    if (!mecab.engine) {
        // errorLines is not raised here: only the Convert without a ReadingChoice compares it, and
        // that one does not come this way.
        messages << sorakin::messages::FillText(sorakin::messages::texts::kReadingEngineMissing,
                                                {mecab.detail, mecab.package});
        messages.EndLine();
        return std::nullopt;
    }
    reading::ReadingWords words;
    for (reading::ReadingWord& word : mecab.engine->Read(source)) {
        if (!word.reading.empty() || reading::IsAscii(word.surface)) {
            AppendWord(words, std::move(word));
            continue;
        }
        std::optional<reading::ReadingWords> read = KakasiWords(word.surface);
        // One word that KAKASI fails on gives up the whole text, and Convert then returns its
        // input.
        if (!read) {
            return std::nullopt;
        }
        const bool anyReading = std::any_of(read->begin(), read->end(),
                                            [](const reading::ReadingWord& part) { return !part.reading.empty(); });
        // With no reading in any part, the parts are put together again, so that no space can come
        // between pieces of what MeCab saw as one word.
        if (!anyReading) {
            reading::ReadingWord whole;
            for (const reading::ReadingWord& part : *read) {
                whole.surface += part.surface;
            }
            whole.wordClass = word.wordClass;
            AppendWord(words, std::move(whole));
            continue;
        }
        for (reading::ReadingWord& part : *read) {
            // MeCab's class describes the whole word, so it carries over only when KAKASI left the
            // word in one piece. Several parts keep the classes they came with.
            if (read->size() == 1) {
                part.wordClass = word.wordClass;
            }
            AppendWord(words, std::move(part));
        }
    }
    return words;
}

// Half-width katakana, or KAKASI's own romaji, word by word: a word's reading
// where it has one, else KAKASI's conversion of what is written.
std::optional<std::string> CKakasiConverter::Impl::WriteEachWord(const reading::ReadingWords& words,
                                                                 ConversionMode mode, reading::WordSpacing spacing) {
    const bool romaji = mode == ConversionMode::Romaji;
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        const reading::ReadingWord& word = words[i];
        // Spacing is decided from the words themselves, before either is written out.
        if (i > 0 && reading::SpaceBetween(words[i - 1], word, spacing)) {
            out += ' ';
        }
        if (!word.reading.empty() && !romaji) {
            out += reading::ToHalfWidthKatakana(word.reading);
            continue;
        }
        // In a katakana mode only words without a reading get this far; for romaji the reading is
        // preferred to the surface.
        const std::string& text = word.reading.empty() ? word.surface : word.reading;
        if (reading::IsAscii(text)) {
            out += text;
            continue;
        }
        const std::optional<std::string> converted =
            RunPasses(text, romaji ? Pass2RomajiOptions() : Pass2KanaOptions());
        if (!converted) {
            return std::nullopt;
        }
        out += *converted;
    }
    return out;
}

// The memo is asked with the text as it came in, before the first table, so a hit skips both
// tables and KAKASI.
std::string CKakasiConverter::Convert(ConversionMode mode, const std::string& text) {
    const bool memo = m_impl->MemoInUse();
    if (memo) {
        if (const std::string* kept = m_impl->memo.Find(mode, text)) {
            // Returned as a copy, since a later Keep may empty the memo.
            return *kept;
        }
    }
    const std::size_t errorLines = m_impl->errorLines;
    std::string source = text;
    m_impl->before.Apply(source);
    const KakasiOptions& pass2 = mode == ConversionMode::Romaji ? Pass2RomajiOptions() : Pass2KanaOptions();
    std::optional<std::string> converted = m_impl->RunPasses(source, pass2);
    if (!converted) {
        // The caller's text, not source, which the before table may have changed already.
        return text;
    }
    m_impl->after.Apply(*converted);
    // A conversion can succeed and still have written error lines, for a failed parse. Keeping it
    // would silence them the next time.
    if (memo && m_impl->errorLines == errorLines) {
        m_impl->memo.Keep(mode, text, *converted);
    }
    return *converted;
}

std::string CKakasiConverter::Convert(ConversionMode mode, const ReadingChoice& choice, const std::string& text) {
    const bool romaji = mode == ConversionMode::Romaji;
    // A style other than KAKASI's is spelled from word readings, so it needs the word path even
    // with the KAKASI engine. For katakana the style plays no part.
    const bool written = romaji && choice.romaji.style != reading::RomajiStyle::Kakasi;
    if (choice.engine == ReadingEngine::Kakasi && !written) {
        return Convert(mode, text); // KAKASI as it always converted
    }
    // This path leaves the memo alone: its key is mode and text only, so results for different
    // choices would be mixed up.
    std::string source = text;
    m_impl->before.Apply(source);
    const std::optional<reading::ReadingWords> words = choice.engine == ReadingEngine::Mecab
                                                           ? m_impl->MecabWords(source, choice.mecabDictionary)
                                                           : m_impl->KakasiWords(source);
    if (!words) {
        return text;
    }
    std::optional<std::string> converted;
    if (written) {
        converted = reading::Romanise(*words, choice.romaji);
    } else {
        converted = m_impl->WriteEachWord(*words, mode, choice.romaji.spacing);
    }
    if (!converted) {
        return text;
    }
    m_impl->after.Apply(*converted);
    return *converted;
}

// The before table is not applied and choice.engine is not looked at, since the reading is already
// given.
std::string CKakasiConverter::ConvertReading(ConversionMode mode, const ReadingChoice& choice,
                                             const std::string& kanaReading) {
    reading::ReadingWords words;
    for (const std::string_view part : reading::SplitOnSpaces(kanaReading)) {
        const std::string word = reading::ToKatakana(part);
        // Surface and reading are the same katakana, so each word has a reading to write from.
        words.push_back(reading::ReadingWord{word, word, reading::WordClass::Other});
    }
    const bool romaji = mode == ConversionMode::Romaji;
    std::optional<std::string> converted;
    if (romaji && choice.romaji.style != reading::RomajiStyle::Kakasi) {
        converted = reading::Romanise(words, choice.romaji);
    } else {
        converted = m_impl->WriteEachWord(words, mode, choice.romaji.spacing);
    }
    if (!converted) {
        return kanaReading;
    }
    m_impl->after.Apply(*converted);
    return *converted;
}

// Both dictionaries must be usable. Inside a job the files are not looked at again, even if they
// change.
bool CKakasiConverter::IsAvailable() const {
    if (m_impl->jobScopes > 0) {
        return m_impl->availableInJob;
    }
    const KakasiDictionaries dictionaries = DictionariesInUse();
    return IsUsableDictionary(dictionaries.kanwa) && IsUsableDictionary(dictionaries.itaiji);
}

CKakasiConverter::JobScope::JobScope(const CKakasiConverter& converter) : m_converter(converter) {
    Impl& impl = *m_converter.m_impl;
    // Only the outermost scope sets up the job. IsAvailable must be asked while the count is still
    // zero, or it would return the answer left by an earlier job.
    if (impl.jobScopes == 0) {
        impl.availableInJob = m_converter.IsAvailable();
        impl.jobThread = std::this_thread::get_id();
        impl.memo.Clear();
    }
    ++impl.jobScopes;
    // Nested scopes hold the environment too, and each destructor releases once, so the calls pair
    // up.
    KakasiEngine::Instance().HoldEnvironment();
}

CKakasiConverter::JobScope::~JobScope() {
    KakasiEngine::Instance().ReleaseEnvironment();
    // An inner scope that ends leaves the memo to the scopes still open.
    if (--m_converter.m_impl->jobScopes == 0) {
        m_converter.m_impl->memo.Clear();
    }
}

// Switching off in mid-job does not empty the memo; what it holds is used again once switched on.
void CKakasiConverter::SetJobMemo(bool enabled) {
    m_impl->memoEnabled = enabled;
}

// Takes effect with the next run, as the flag is handed to the engine each time.
void CKakasiConverter::SetFastPath(bool enabled) {
    m_impl->fastPath = enabled;
}

bool CKakasiConverter::UsedFastPath() const {
    return m_impl->usedFastPath;
}

} // namespace sorakin::text
