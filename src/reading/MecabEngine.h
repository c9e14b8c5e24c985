// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The MeCab reading engine: splits a name into words with their readings and
// word classes. libmecab is opened at run time, so Sorakin runs without it;
// when it or a dictionary is missing, loading says which Debian package
// provides it.

#include "reading/FullNames.h"
#include "reading/MecabDictionary.h"
#include "reading/ReadingWord.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace sorakin::reading {

struct MecabOptions {
    // The library's run-time name, as Debian's libmecab2 installs it.
    std::string library = "libmecab.so.2";
    // A dictionary folder of the user's choice; empty: UniDic when it is
    // installed, else IPAdic.
    std::string dictionaryFolder;
    // Called once the engine has loaded: the full names it reads as whole
    // words (see Read), or null for none. Empty: none.
    std::function<std::shared_ptr<const FullNames>()> fullNames;
};

enum class MecabProblem {
    None,
    LibraryMissing,        // the library cannot be opened
    LibraryIncomplete,     // the library lacks a function the engine calls
    DictionaryMissing,     // no dictionary where one was looked for
    DictionaryUnsupported, // a dictionary whose readings cannot be found, or not in UTF-8
    DictionaryUnreadable,  // MeCab could not open the dictionary
};

class MecabEngine;

struct MecabLoad {
    std::unique_ptr<MecabEngine> engine; // null when anything is missing
    MecabProblem problem = MecabProblem::None;
    // The Debian package to install when there is a problem: "libmecab2" or
    // "mecab-ipadic-utf8".
    std::string package;
    // What went wrong, for the log: the library's or MeCab's own message, or
    // the folder looked at.
    std::string detail;
};

class MecabEngine {
public:
    static MecabLoad Load(const MecabOptions& options = {});

    ~MecabEngine();
    MecabEngine(const MecabEngine&) = delete;
    MecabEngine& operator=(const MecabEngine&) = delete;

    // One word per MeCab word, in order, with the white space MeCab skips
    // kept as words of its own: the surfaces joined give back the text.
    // Text MeCab cannot parse comes back as one word without a reading.
    // With full names, each one in the text (the leftmost first, the longest
    // of those starting there) is one ProperNoun word with the name's
    // reading, and MeCab reads the text around it.
    // Read may be called from several threads at once: the one tagger is
    // used by one call at a time.
    ReadingWords Read(std::string_view utf8);

    DictionaryKind Kind() const { return m_layout.kind; }
    const std::string& DictionaryFolder() const { return m_folder; }
    bool ReadsFullNames() const { return m_fullNames != nullptr; }

private:
    struct Handles;
    MecabEngine(std::unique_ptr<Handles> handles, DictionaryLayout layout, std::string folder,
                std::shared_ptr<const FullNames> fullNames);

    // MeCab's words of a stretch of the text, added to words.
    void Parse(std::string_view text, ReadingWords& words);

    std::unique_ptr<Handles> m_handles;
    DictionaryLayout m_layout;
    std::string m_folder;
    std::shared_ptr<const FullNames> m_fullNames;
    std::mutex m_mutex;
};

} // namespace sorakin::reading
