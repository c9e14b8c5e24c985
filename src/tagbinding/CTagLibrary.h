// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Binding to our tag library libmp3infp.so: loaded at start (beside the program
// first), accepted from version 0x253 on, functions looked up on first use.
// Text at this interface is UTF-8.

#include <memory>
#include <string>
#include <vector>

#include "tagbinding/TagKind.h"

namespace sorakin::messages {
class CBaseDebug;
}

namespace sorakin::tagbinding {

class CTagLibrary {
public:
    static constexpr unsigned kMinimumVersion = 0x253;

    CTagLibrary();
    ~CTagLibrary();
    CTagLibrary(const CTagLibrary&) = delete;
    CTagLibrary& operator=(const CTagLibrary&) = delete;

    // Loads libmp3infp.so (or the given path, for tests) and checks its version;
    // writes "[◆エラー]mp3infp.dllの読み込みに失敗しました" or
    // "[◆エラー]mp3infp.dll v2.53以降が必要です" on failure.
    bool Load(messages::CBaseDebug& messages, const std::string& pathOrName = std::string());
    void Release();
    bool IsLoaded() const;

    // 0 on success, as the library's functions return.
    int LoadFile(const std::string& path);
    TagKind GetType();
    // false when the field is absent (pointer left null).
    bool GetValue(const std::string& field, std::string& value);
    // As GetValue, telling an absent field from one the file holds in a form
    // the library cannot read (it answers MP3INFP_VALUE_UNREADABLE, -2).
    enum class ValueState { Present, Absent, Unreadable };
    ValueState ReadValue(const std::string& field, std::string& value);
    int SetValue(const std::string& field, const std::string& value);
    // The tags of the loaded file that the library leaves alone (neither read
    // nor written), each with why; none from a library without the function.
    struct LeftAloneTag {
        std::string tag;  // "ID3v2", "Vorbis comment", ...
        bool multiplexed; // an audio stream's comment in an Ogg file with several streams; else a layout not edited
    };
    std::vector<LeftAloneTag> LeftAloneTags();
    // The save is all-or-nothing once SetSaveJournal has named a journal: the
    // file's old bytes are kept there until the save has ended, and put back
    // when it fails. 0 saved; kSaveFailed the file is as it was (SaveError
    // says why); kSaveNotPutBack the save failed and the old bytes could not be
    // put back: the journal keeps them for the next recovery, and no other save
    // may start before it has run.
    static constexpr int kSaveFailed = -1;
    static constexpr int kSaveNotPutBack = -2;
    int Save(const std::string& path);
    // Why the last Save failed: the system's text for the error, or empty when
    // the library gave no reason.
    const std::string& SaveError() const;
    // The errno behind SaveError, or 0.
    int SaveErrorCode() const;

    void SetSaveJournal(const std::string& journalPath);
    // Each saved file on disk before Save returns.
    void SetSyncEachSave(bool sync);
    // Puts back the old bytes of a file whose save a dead process left unfinished.
    static bool RecoverSave(const std::string& journalPath);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sorakin::tagbinding
