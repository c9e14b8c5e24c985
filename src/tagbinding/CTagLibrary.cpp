// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagbinding/CTagLibrary.h"

#include "journal/SaveJournal.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/SystemErrorText.h"
#include "platform/DynamicLibrary.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>

namespace sorakin::tagbinding {
namespace {

// Opens the tag library at run time and passes each tag call on to a C function found in it by
// name. Load opens the library and checks its version. After that the file and field methods get
// their pointers through Impl::Find, and a missing library or function becomes a failure value
// instead of a call through null. Save puts the library's in-place write between a journal's Begin
// and Commit once a journal is set, and rolls back on failure. Release closes the library and
// drops the pointers, which are of no use without it.
constexpr const char* kLibraryName = "libmp3infp.so";
// mp3infp_GetValue's answer for a field that is there but cannot be read.
constexpr int kValueUnreadable = -2;
// Where an installation keeps the library, from the programs' folder.
#ifdef SORAKIN_PRIVATE_LIBRARY_FOLDER
constexpr const char* kPrivateLibraryFolder = SORAKIN_PRIVATE_LIBRARY_FOLDER;
#else
// Taken relative to the program's folder, not the working directory: a program in /opt/x/bin looks
// for /opt/x/bin/../lib/sorakin/libmp3infp.so.
constexpr const char* kPrivateLibraryFolder = "../lib/sorakin";
#endif

using GetVerFunction = unsigned (*)();
using LoadFunction = int (*)(void*, const char*);
using GetTypeFunction = int (*)();
using GetValueFunction = int (*)(const char*, char**);
using SetValueFunction = int (*)(const char*, const char*);
using SaveFunction = int (*)(const char*);
using LeftAloneFunction = int (*)(char**);

} // namespace

// The function pointers point into the open library, so they must be cleared whenever it is
// closed. A null journal means that Save calls the library directly.
struct CTagLibrary::Impl {
    platform::DynamicLibrary library;
    LoadFunction load = nullptr;
    GetTypeFunction getType = nullptr;
    GetValueFunction getValue = nullptr;
    SetValueFunction setValue = nullptr;
    SaveFunction save = nullptr;
    LeftAloneFunction leftAlone = nullptr;
    std::unique_ptr<journal::SaveJournal> journal;
    bool syncEachSave = false;
    std::string saveError;
    int saveErrorCode = 0;

    // Remembers errno as the reason of a failed save and gives the result.
    int Failed(int result) {
        // Read before anything else, because building the message text may itself change errno.
        const int error = errno;
        saveErrorCode = error;
        saveError = error != 0 ? messages::SystemErrorText(error) : std::string();
        return result;
    }

    // Looks a function up the first time it is needed and keeps it for the run.
    template <typename Function> Function Find(Function& cached, const char* name) {
        // A name that is not found leaves the cache null, so the next call looks again. The cast
        // is unchecked: the pointer type must match what the library exports under that name.
        if (cached == nullptr && library.IsOpen()) {
            cached = reinterpret_cast<Function>(library.Symbol(name));
        }
        return cached;
    }
};

CTagLibrary::CTagLibrary() : m_impl(std::make_unique<Impl>()) {}

CTagLibrary::~CTagLibrary() = default;

bool CTagLibrary::Load(messages::CBaseDebug& messages, const std::string& pathOrName) {
    // Drops the previous library with its cached pointers first, so a failed Load leaves nothing
    // loaded, not the old library.
    Release();
    platform::DynamicLibrary& library = m_impl->library;
    bool opened = false;
    // A path given by the caller is tried alone, with no fallback to the other places.
    if (!pathOrName.empty()) {
        opened = library.Open(pathOrName);
    } else {
        // The copy beside the program first (a build), then the installed one in
        // the program's private library folder, then wherever the loader finds one.
        const std::string programFolder = platform::GetExecutableDir();
        for (const std::string& candidate :
             {programFolder + "/" + kLibraryName, programFolder + "/" + kPrivateLibraryFolder + "/" + kLibraryName}) {
            // A candidate that exists but cannot be opened does not end the search; the next place
            // is tried.
            if (platform::PathExists(candidate) && library.Open(candidate)) {
                opened = true;
                break;
            }
        }
        opened = opened || library.Open(kLibraryName);
    }
    if (!opened) {
        messages << sorakin::messages::texts::kTagLibraryLoadFailed;
        messages.EndLine();
        return false;
    }
    const auto getVer = reinterpret_cast<GetVerFunction>(library.Symbol("mp3infp_GetVer"));
    // A library without the version function counts as too old. 0x252 is refused, 0x253 is
    // accepted.
    if (getVer == nullptr || getVer() < kMinimumVersion) {
        // Closing it here makes IsLoaded answer false, and Find then resolves nothing from the
        // refused library.
        Release();
        messages << sorakin::messages::texts::kTagLibraryTooOld;

        messages.EndLine();
        return false;
    }
    return true;
}

void CTagLibrary::Release() {
    // The journal, the sync setting and the last save error are not part of the library and
    // survive a Release.
    m_impl->library.Close();
    m_impl->load = nullptr;
    m_impl->getType = nullptr;
    m_impl->getValue = nullptr;
    m_impl->setValue = nullptr;
    m_impl->save = nullptr;
    m_impl->leftAlone = nullptr;
}

bool CTagLibrary::IsLoaded() const {
    return m_impl->library.IsOpen();
}

int CTagLibrary::LoadFile(const std::string& path) {
    const auto load = m_impl->Find(m_impl->load, "mp3infp_Load");
    return load != nullptr ? load(nullptr, path.c_str()) : -1;
}

TagKind CTagLibrary::GetType() {
    const auto getType = m_impl->Find(m_impl->getType, "mp3infp_GetType");
    // Without the library the answer is 0, TagKind::None. The enum has int beneath it, so a number
    // it does not name, such as 6, passes through unchanged.
    return static_cast<TagKind>(getType != nullptr ? getType() : 0);
}

bool CTagLibrary::GetValue(const std::string& field, std::string& value) {
    // An unreadable field gives false just as an absent one does; ReadValue tells them apart. In
    // both cases value keeps what it held.
    return ReadValue(field, value) == ValueState::Present;
}

CTagLibrary::ValueState CTagLibrary::ReadValue(const std::string& field, std::string& value) {
    const auto getValue = m_impl->Find(m_impl->getValue, "mp3infp_GetValue");
    if (getValue == nullptr) {
        return ValueState::Absent;
    }
    char* text = nullptr;
    const int result = getValue(field.c_str(), &text);
    // The pointer decides, not the result code: a non-null text counts as present, even when it is
    // an empty string. The code matters just for a null pointer, where -2 means unreadable.
    if (text == nullptr) {
        return result == kValueUnreadable ? ValueState::Unreadable : ValueState::Absent;
    }
    value = text; // the library's buffer lives only until its next call
    return ValueState::Present;
}

int CTagLibrary::SetValue(const std::string& field, const std::string& value) {
    const auto setValue = m_impl->Find(m_impl->setValue, "mp3infp_SetValue");
    return setValue != nullptr ? setValue(field.c_str(), value.c_str()) : -1;
}

std::vector<CTagLibrary::LeftAloneTag> CTagLibrary::LeftAloneTags() {
    std::vector<LeftAloneTag> tags;
    const auto leftAlone = m_impl->Find(m_impl->leftAlone, "mp3infp_GetLeftAloneTags");
    char* text = nullptr;
    if (leftAlone == nullptr || leftAlone(&text) != 0 || text == nullptr) {
        return tags;
    }
    // One a line, "reason:tag".
    const std::string lines = text;
    // The last line may lack its newline. "multiplexed:Vorbis comment" with a newline has end = 26
    // and start = 27, the size of the text, so no empty line follows.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            end = lines.size();
        }
        const std::string line = lines.substr(start, end - start);
        const std::size_t colon = line.find(':');
        // A line without a colon, or with nothing behind it, is skipped. The first colon splits,
        // so the tag's name may hold others.
        if (colon != std::string::npos && colon + 1 < line.size()) {
            // The whole reason must equal "multiplexed"; a shorter or longer word gives false.
            tags.push_back(LeftAloneTag{line.substr(colon + 1), line.compare(0, colon, "multiplexed") == 0});
        }
        start = end + 1;
    }
    return tags;
}

int CTagLibrary::Save(const std::string& path) {
    // Cleared at the start so that a successful save does not still show the reason of an earlier
    // failure.
    m_impl->saveError.clear();
    m_impl->saveErrorCode = 0;
    const auto save = m_impl->Find(m_impl->save, "mp3infp_Save");
    if (save == nullptr) {
        // No system call failed here, so errno is zeroed to keep a stale error from being reported
        // as the reason.
        errno = 0;
        return m_impl->Failed(kSaveFailed);
    }
    if (!m_impl->journal) {
        errno = 0;
        return save(path.c_str()) == 0 ? 0 : m_impl->Failed(kSaveFailed);
    }
    // The library rewrites the file in place: its old bytes are kept first, so
    // that neither a failed save nor a crash in the middle of one damages it.
    journal::SaveJournal& journal = *m_impl->journal;
    // When the old bytes cannot be kept, the library's save is not called at all.
    if (!journal.Begin(path, m_impl->syncEachSave)) {
        return m_impl->Failed(kSaveFailed);
    }
    errno = 0;
    // Commit runs after the library has reported success, and a failed Commit is treated like a
    // failed save: both go on to Rollback.
    if (save(path.c_str()) == 0 && journal.Commit(m_impl->syncEachSave)) {
        return 0;
    }
    // The reason is recorded before Rollback, whose own work may change errno. If Rollback fails
    // too, its error replaces this one.
    const int result = m_impl->Failed(kSaveFailed);
    if (!journal.Rollback()) {
        return m_impl->Failed(kSaveNotPutBack);
    }
    return result;
}

const std::string& CTagLibrary::SaveError() const {
    return m_impl->saveError;
}

int CTagLibrary::SaveErrorCode() const {
    return m_impl->saveErrorCode;
}

void CTagLibrary::SetSaveJournal(const std::string& journalPath) {
    m_impl->journal = std::make_unique<journal::SaveJournal>(journalPath);
}

void CTagLibrary::SetSyncEachSave(bool sync) {
    m_impl->syncEachSave = sync;
}

bool CTagLibrary::RecoverSave(const std::string& journalPath) {
    // Static, so it can run before a library is loaded or an object exists. Each outcome other
    // than Failed counts as success.
    return journal::SaveJournal::Recover(journalPath) != journal::SaveJournal::Recovery::Failed;
}

} // namespace sorakin::tagbinding
