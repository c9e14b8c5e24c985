// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/TextCatalogue.h"

#include <array>

#include "messages/CoreTexts.h"

namespace sorakin::messages {

namespace {

// Builds the fixed table of the core's texts at compile time and lends it out as a span. Each text
// is paired with kMessageContext, and CTextTranslator::Add hands both to its lookup to find the
// translation. The order of the table becomes the order in which templates are tried, so a text
// that covers another's lines must come after it. A text added to CoreTexts.h needs an entry here
// too; without one it gets no template, and an error line would have just its mark translated
// through kError.
constexpr CatalogueEntry Entry(const char* text) {
    return CatalogueEntry{kMessageContext, text};
}

// Most specific first: an error line that no other template takes falls to
// kError.
constexpr std::array kCore{
    Entry(texts::kConvertItem),
    Entry(texts::kRestoreItem),
    Entry(texts::kNameChange),
    Entry(texts::kTagChange),
    Entry(texts::kTagRestored),
    Entry(texts::kNameTooLong),
    Entry(texts::kRenameFailedFor),
    Entry(texts::kRenameFailed),
    Entry(texts::kRenameFailedBecause),
    Entry(texts::kPathWithLineBreak),
    Entry(texts::kRelativePathUnreadable),
    Entry(texts::kPathWithoutName),
    Entry(texts::kTagLibraryNotLoaded),
    Entry(texts::kTagLibraryLoadFailed),
    Entry(texts::kTagLibraryTooOld),
    Entry(texts::kTagLoadFailed),
    Entry(texts::kTagReadLoadFailed),
    Entry(texts::kTagSetFailed),
    Entry(texts::kTagSaveFailed),
    Entry(texts::kDamagedIndex),
    Entry(texts::kDamagedCount),
    Entry(texts::kDamagedRecord),
    Entry(texts::kDictionaryUnreadable),
    Entry(texts::kReadingEngineMissing),

    Entry(texts::kTableWriteFailed),
    Entry(texts::kTagGetFailed),
    Entry(texts::kFolderUnreadable),
    Entry(texts::kInsideRenamedFolder),
    Entry(texts::kTagSaveFailedFor),
    Entry(texts::kTagNotPutBack),
    Entry(texts::kTagLeftAlone),
    Entry(texts::kMultiplexedOggLeftAlone),
    Entry(texts::kLogWriteFailed),
    Entry(texts::kConversionStopped),
    Entry(texts::kRestoreStopped),
    Entry(texts::kError),
    Entry(texts::kWriteFailed),
    Entry(texts::kLogDamaged),
    Entry(texts::kIgnoreRestoresTheRest),
    Entry(texts::kPathLine),
    Entry(texts::kFilePathLine),
    Entry(texts::kCheckItem),
    Entry(texts::kCheckFile),
    Entry(texts::kConvertedNameTooLong),
    Entry(texts::kRestoreQuestion),
    Entry(texts::kJournalStops),
    Entry(texts::kLockFileStops),
    Entry(texts::kConvertedOn),
    Entry(texts::kMoreChanges),
    Entry(texts::kConvertQuestion),
    Entry(texts::kConversionDone),
    Entry(texts::kRestoreDone),
    Entry(texts::kConversionAborted),
    Entry(texts::kRestoreAborted),
    Entry(texts::kDone),
    Entry(texts::kWorking),
};

} // namespace

// The span points into a constant array that lives for the whole run, so callers may hold it
// without copying. A translator needs it only during Add, which copies the source text into its
// own templates.
std::span<const CatalogueEntry> CoreCatalogue() {
    return kCore;
}

} // namespace sorakin::messages
