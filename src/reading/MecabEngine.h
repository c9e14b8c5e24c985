// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The MeCab reading engine: splits a name into words with their readings and
// word classes. libmecab is opened at run time, so Sorakin runs without it;
// when it or a dictionary is missing, loading says which Debian package
// provides it.

#include "reading/MecabDictionary.h"
#include "reading/ReadingWord.h"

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
    // Read may be called from several threads at once: the one tagger is
    // used by one call at a time.
    ReadingWords Read(std::string_view utf8);

    DictionaryKind Kind() const { return m_layout.kind; }
    const std::string& DictionaryFolder() const { return m_folder; }

private:
    struct Handles;
    MecabEngine(std::unique_ptr<Handles> handles, DictionaryLayout layout, std::string folder);

    std::unique_ptr<Handles> m_handles;
    DictionaryLayout m_layout;
    std::string m_folder;
    std::mutex m_mutex;
};

} // namespace sorakin::reading
