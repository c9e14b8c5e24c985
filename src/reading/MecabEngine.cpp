// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabEngine.h"

#include "platform/FileSystem.h"
#include "reading/Kana.h"
#include "reading/MecabFeatures.h"
#include "reading/MecabLibrary.h"
#include "reading/Utf8.h"

#include <mecab.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sorakin::reading {

// Splits Japanese text into words with readings by way of the MeCab library. Load opens the
// library, settles on a dictionary, learns from its dicrc where the reading stands, and creates
// the tagger and lattice that Handles owns; a failure on the way returns a problem instead of an
// engine. Read cuts out known full names and gives the text around them to Parse, which turns
// MeCab's nodes into words. Calls share one tagger and lattice, so Parse must run while Read holds
// the mutex.
struct MecabEngine::Handles {
    MecabLibrary mecab;
    mecab_t* tagger = nullptr;
    mecab_lattice_t* lattice = nullptr;

    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        // Load can stop before either object exists, hence the null checks. This body runs before
        // the member mecab is destroyed, so its functions can still be called.
        if (lattice != nullptr) {
            mecab.destroyLattice(lattice);
        }
        if (tagger != nullptr) {
            mecab.destroy(tagger);
        }
    }
};

namespace {

constexpr const char* kLibraryPackage = "libmecab2";

MecabLoad Problem(MecabProblem problem, const char* package, std::string detail) {
    MecabLoad load;
    load.problem = problem;
    load.package = package;
    load.detail = std::move(detail);
    return load;
}

// "UTF-8", "utf8" and "utf-8" all name UTF-8.
bool IsUtf8(const char* charset) {
    // "UTF-8" is reduced to "utf8"; a null charset leaves the name empty and fails the comparison.
    std::string name;
    for (const char* c = charset; c != nullptr && *c != '\0'; ++c) {
        if (*c != '-' && *c != '_') {
            name += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
        }
    }
    return name == "utf8";
}

bool IsWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// IPAdic files ASCII punctuation it does not know ("-", "(", ").") as nouns.
bool IsAsciiPunctuation(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
    });
}

// Text between MeCab's words (the white space it skips) as a word of its own.
ReadingWord SkippedText(std::string_view text) {
    return ReadingWord{std::string(text), {}, IsWhiteSpace(text) ? WordClass::Symbol : WordClass::Other};
}

// The reading field when it holds kana; else a word written in kana (of any
// width) reads as it is written; else none. Latin letters and digits have
// none: they stay as written, as KAKASI leaves them (UniDic reads "txt"
// ティーエックスティー and "1" イチ).
std::string ReadingOf(const std::vector<std::string_view>& fields, size_t readingField, std::string_view surface) {
    if (IsAscii(surface)) {
        return {};
    }
    // A feature list can be too short to have the field; that case, like a field without kana,
    // falls through to the surface.
    if (readingField < fields.size()) {
        auto reading = ToKatakana(fields[readingField]);
        if (IsKanaReading(reading)) {
            return reading;
        }
    }
    // Widening comes first because ToKatakana passes half-width kana through and IsKanaReading
    // rejects them: ｶﾞ becomes ガ and is accepted. A surface with kanji is rejected and gets no
    // reading.
    auto written = ToKatakana(ToFullWidthKatakana(surface));
    if (IsKanaReading(written)) {
        return written;
    }
    return {};
}

} // namespace

MecabEngine::MecabEngine(std::unique_ptr<Handles> handles, DictionaryLayout layout, std::string folder,
                         std::shared_ptr<const FullNames> fullNames)
    : m_handles(std::move(handles)), m_layout(layout), m_folder(std::move(folder)), m_fullNames(std::move(fullNames)) {}

// Defined here because destroying the unique_ptr needs the complete Handles type.
MecabEngine::~MecabEngine() = default;

MecabLoad MecabEngine::Load(const MecabOptions& options) {
    // Each early return below destroys handles, which releases whatever was created by then.
    auto handles = std::make_unique<Handles>();
    bool libraryMissing = false;
    std::string detail;
    if (!handles->mecab.Load(options.library, libraryMissing, detail)) {
        return Problem(libraryMissing ? MecabProblem::LibraryMissing : MecabProblem::LibraryIncomplete, kLibraryPackage,
                       detail);
    }

    std::string folder = options.dictionaryFolder;
    // The default folders are tried only when none is named; a named folder without a dictionary
    // is an error, not a reason to fall back.
    if (folder.empty()) {
        folder = FirstDictionaryFolder({kUniDicFolder, kIpadicFolder});
        if (folder.empty()) {
            return Problem(MecabProblem::DictionaryMissing, kDictionaryPackage,
                           std::string(kUniDicFolder) + ", " + kIpadicFolder);
        }
    } else if (!HoldsDictionary(folder)) {
        // UniDic's own folder comes with its own package.
        return Problem(MecabProblem::DictionaryMissing, folder == kUniDicFolder ? kUniDicPackage : kDictionaryPackage,
                       folder);
    }
    const auto dicrc = platform::ReadWholeFile(folder + "/dicrc");
    if (!dicrc) {
        return Problem(MecabProblem::DictionaryUnreadable, kDictionaryPackage, folder + "/dicrc");
    }
    const auto layout = LayoutFromDicrc(*dicrc);
    if (!layout) {
        return Problem(MecabProblem::DictionaryUnsupported, kDictionaryPackage, folder + "/dicrc");
    }

    // No resource file: the user's ~/.mecabrc (a user dictionary, another
    // output format) does not change what the engine reads.
    std::string arguments[] = {"sorakin", "--rcfile=/dev/null", "--dicdir=" + folder};
    // The pointers lead into the strings of arguments, which must stay unchanged until create
    // returns.
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    handles->tagger = handles->mecab.create(static_cast<int>(argv.size()), argv.data());
    if (handles->tagger == nullptr) {
        const char* error = handles->mecab.error(nullptr);
        return Problem(MecabProblem::DictionaryUnreadable, kDictionaryPackage,
                       folder + ": " + (error != nullptr ? error : "unknown error"));
    }
    const auto* info = handles->mecab.dictionaryInfo(handles->tagger);
    // Parse passes UTF-8 bytes on unconverted, so a dictionary in another charset, such as EUC-JP,
    // is refused.
    if (info == nullptr || !IsUtf8(info->charset)) {
        return Problem(MecabProblem::DictionaryUnsupported, kDictionaryPackage,
                       folder + ": " + (info != nullptr && info->charset != nullptr ? info->charset : "no charset"));
    }
    handles->lattice = handles->mecab.createLattice();
    if (handles->lattice == nullptr) {
        return Problem(MecabProblem::DictionaryUnreadable, kDictionaryPackage, folder + ": no lattice");
    }

    MecabLoad load;
    // The full names are asked for only after every check has passed. Without them m_fullNames is
    // null and Read parses the text in one piece.
    load.engine.reset(new MecabEngine(std::move(handles), *layout, std::move(folder),
                                      options.fullNames ? options.fullNames() : nullptr));
    return load;
}

ReadingWords MecabEngine::Read(std::string_view utf8) {
    ReadingWords words;
    if (utf8.empty()) {
        return words;
    }
    const std::lock_guard lock(m_mutex);
    size_t done = 0;
    if (m_fullNames) {
        // A match of length zero ends the loop. Each round parses the text between done and the
        // name, then moves done past the name; what follows the last name is parsed after the
        // loop.
        for (FullNameMatch name = m_fullNames->Find(utf8, 0); name.length > 0; name = m_fullNames->Find(utf8, done)) {
            Parse(utf8.substr(done, name.begin - done), words);
            const std::string written(utf8.substr(name.begin, name.length));
            // Lengths count bytes: ヤマシタタツロウ has 24, and a familyLength of 12 cuts it after ヤマシタ.
            // Zero or the full length gives a single word, so neither part is ever empty.
            if (name.familyLength > 0 && name.familyLength < name.reading->size()) {
                // Family and given name as two words ("Yamashita Tatsuro"),
                // the written name with the first: which characters write
                // which part the dictionary does not say.
                words.push_back(
                    ReadingWord{written, name.reading->substr(0, name.familyLength), WordClass::ProperNoun});
                words.push_back(
                    ReadingWord{std::string(), name.reading->substr(name.familyLength), WordClass::ProperNoun});
            } else {
                words.push_back(ReadingWord{written, *name.reading, WordClass::ProperNoun});
            }
            done = name.begin + name.length;
        }
    }
    Parse(utf8.substr(done), words);
    return words;
}

void MecabEngine::Parse(std::string_view utf8, ReadingWords& words) {
    if (utf8.empty()) {
        return;
    }
    // This copy must live until the loop below ends, since the nodes point into the sentence.
    const std::string text(utf8);
    auto& mecab = m_handles->mecab;
    mecab.setSentence(m_handles->lattice, text.c_str(), text.size());
    // Zero means the parse failed: the text is kept as one word without a reading, so nothing is
    // lost.
    if (mecab.parseLattice(m_handles->tagger, m_handles->lattice) == 0) {
        words.push_back(SkippedText(text));
        return;
    }
    // Nodes point into the lattice's sentence; their offsets there are their
    // places in the text.
    const auto base = reinterpret_cast<std::uintptr_t>(mecab.sentence(m_handles->lattice));
    size_t done = 0;
    for (const mecab_node_t* node = mecab.firstNode(m_handles->lattice); node != nullptr; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) {
            continue;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(node->surface);
        // Skips a node that starts before the end of the last word or runs past the text. The
        // first test also keeps address - base from wrapping around in the second.
        if (address < base + done || address - base + node->length > text.size()) {
            continue;
        }
        const size_t begin = address - base;
        // If MeCab splits "東京 都" into 東京 and 都, done is 6 and begin is 7, so the space becomes a
        // word of its own.
        if (begin > done) {
            words.push_back(SkippedText(std::string_view(text).substr(done, begin - done)));
        }
        const auto surface = std::string_view(text).substr(begin, node->length);
        const auto fields = SplitFeatures(node->feature != nullptr ? node->feature : "");
        ReadingWord word;
        word.surface = surface;
        word.reading = ReadingOf(fields, m_layout.readingField, surface);
        word.wordClass = IsAsciiPunctuation(surface)
                             ? WordClass::Symbol
                             : WordClassOf(fields[0], fields.size() > 1 ? fields[1] : std::string_view());
        words.push_back(std::move(word));
        done = begin + node->length;
    }
    // Adds what follows the last word, such as trailing white space, so that the surfaces joined
    // together give back the text.
    if (done < text.size()) {
        words.push_back(SkippedText(std::string_view(text).substr(done)));
    }
}

} // namespace sorakin::reading
