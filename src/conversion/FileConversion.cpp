// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/FileConversion.h"

#include "conversion/AskRetry.h"
#include "conversion/ItemContext.h"
#include "conversion/NamePlan.h"
#include "conversion/RecordWrite.h"
#include "conversion/SortReadings.h"
#include "conversion/TagConversion.h"

#include "journal/Durability.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "messages/UserInterface.h"
#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "restore/CRestoreLog.h"
#include "tagbinding/CTagLibrary.h"
#include "text/CKakasiConverter.h"
#include "text/CReplaceTable.h"

#include <cerrno>

namespace sorakin::conversion {

namespace {

void WriteHeader(const ItemContext& job, const std::string& path) {
    job.messages.EndLine();
    job.messages << messages::FillText(messages::texts::kConvertItem, {path});
    job.messages.EndLine();
}

ItemResult RefusePath(const ItemContext& job, const std::string& path, const char* reason) {
    WriteHeader(job, Displayable(path));
    job.messages << reason;
    job.messages.EndLine();
    return ItemResult{ItemOutcome::Unchanged, true};
}

// error: the errno of the failed rename, 0 when none was tried. A name too
// long says why already.
void RenameFailed(const ItemContext& job, const std::string& name, bool tooLong, int error = 0) {
    if (tooLong) {
        job.messages << messages::FillText(messages::texts::kNameTooLong, {name});
    } else {
        job.messages << messages::FillText(messages::texts::kRenameFailedFor, {name}) << ErrorReason(error);
    }
    job.messages.EndLine();
}

// The rename itself, with the file-name table already applied to newName. The
// record goes into the log before the rename, naming the name about to be
// tried: a free one, with a clash suffix when the converted name is taken.
// error receives the errno of a failed rename (0 when none was tried).
RenameOutcome RenameConverted(const ItemContext& job, const std::string& folder, const std::string& oldName,
                              const std::string& newName, bool& failed, bool& tooLong, int& error) {
    tooLong = false;
    error = 0;
    const int record = job.log.RecordCount();
    bool recorded = false;
    ClashNames names(newName);
    const NameTaken taken = [&](const std::string& name) { return job.folderNames.IsTaken(folder, name); };
    std::string tried;
    for (;;) {
        const RenamePlan plan = PlanRename(oldName, newName, names, taken);
        if (plan.kind == PlanKind::SameName) {
            return RenameOutcome::SameName;
        }
        if (plan.kind == PlanKind::Refused) {
            RenameFailed(job, plan.target, false);
            return RenameOutcome::Failed;
        }
        tried = plan.target;
        if (platform::IsNameTooLong(tried)) {
            job.log.DropRecordsFrom(record);
            RenameFailed(job, tried, true);
            tooLong = true;
            return RenameOutcome::Failed;
        }
        const Attempt written = recorded ? RetryLogWrite(job, [&] { return job.log.ReplaceLastData(tried); })
                                         : WriteRecord(job, folder + oldName, restore::CRestoreLog::kRenameType, tried);
        if (written != Attempt::Done) {
            job.log.DropRecordsFrom(record);
            if (written == Attempt::Aborted) {
                return RenameOutcome::Aborted;
            }
            failed = true; // Ignore: the item keeps its name
            return RenameOutcome::SameName;
        }
        recorded = true;
        const platform::RenameResult result = platform::RenameNoReplace(folder + oldName, folder + tried, &error);
        if (result == platform::RenameResult::Ok) {
            job.folderNames.Renamed(folder, oldName, tried);
            break;
        }
        if (result == platform::RenameResult::TargetExists && platform::PathExists(folder + tried)) {
            job.folderNames.Taken(folder, tried);
            continue; // taken since we looked: the next name
        }
        // The rename did not happen: its record goes. One left behind (the log
        // could not be written) names a change that never happened, which a
        // restore passes over.
        job.log.DropRecordsFrom(record);
        tooLong = error == ENAMETOOLONG;
        RenameFailed(job, tried, tooLong, error);
        return RenameOutcome::Failed;
    }
    job.changedFolders.Add(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder);
    job.messages << "\t" << messages::FillText(messages::texts::kNameChange, {oldName, tried});

    job.messages.EndLine();
    return RenameOutcome::Renamed;
}

} // namespace

RenameOutcome RenameItem(const ItemContext& job, const std::string& folder, const std::string& oldName,
                         const std::string& newName) {
    std::string name = newName;
    job.filenameTable.Apply(name);
    bool failed = false;
    bool tooLong = false;
    int error = 0;
    return RenameConverted(job, folder, oldName, name, failed, tooLong, error);
}

ItemResult ConvertItem(const ItemContext& job, const std::string& givenPath) {
    const ItemPath item = PlaceItem(givenPath);
    if (item.refusal != nullptr) {
        return RefusePath(job, givenPath, item.refusal);
    }
    const std::string path = item.folder + item.name;

    ItemResult result;
    WriteHeader(job, path);
    // The name holds the tags' old texts: their sort readings are taken from
    // the tag conversion's own load, before it converts them.
    SortReadings readings;
    if (!job.options.convertTags) {
        readings = ReadSortReadings(job, path);
    }

    bool tagError = false;
    TagResult tags;
    const Attempt tagsSaved = RetryWhileAsked(
        [&] {
            tags = ConvertFileTags(job, path, &tagError, job.options.convertTags ? &readings : nullptr);
            return tags.save != TagSave::SaveFailed;
        },
        [&] { return AskWriteFailure(job.ui, path, job.tags.SaveErrorCode()); });
    if (tagsSaved == Attempt::Aborted) {
        result.outcome = ItemOutcome::Aborted;
        return result;
    }
    if (tagsSaved == Attempt::Ignored) {
        result.failed = true;
    }
    result.failed = result.failed || tagError;
    if (tags.save == TagSave::Aborted) {
        // Abort before the tags were saved: nothing of this item changed.
        result.outcome = ItemOutcome::Aborted;
        return result;
    }
    if (tags.save == TagSave::NotPutBack) {
        // No other file is touched before the save journal has been recovered;
        // the job keeps the file's records.
        result.failed = true;
        result.outcome = ItemOutcome::AbortedAfterChange;
        return result;
    }
    const bool tagsChanged = tags.save == TagSave::Saved;

    const std::string converted = ConvertNameWith(job, item.name, readings);

    // Without a dictionary the converter gives its input back; only then is it
    // worth asking (which costs two file opens per item).
    if (converted == item.name && !job.converter.IsAvailable()) {
        result.failed = true;
    }
    const std::string newName = FinishName(converted, job.filenameTable);
    bool tooLong = false;
    int renameError = 0;
    RenameOutcome renamed = RenameOutcome::SameName;
    const Attempt renameDone = RetryWhileAsked(
        [&] {
            renamed = RenameConverted(job, item.folder, item.name, newName, result.failed, tooLong, renameError);
            return renamed != RenameOutcome::Failed;
        },
        [&] { return tooLong ? AskNameTooLong(job.ui, path) : AskWriteFailure(job.ui, path, renameError); });
    if (renameDone == Attempt::Ignored) {
        renamed = RenameOutcome::SameName;
        result.failed = true;
    }
    if (renameDone == Attempt::Aborted || renamed == RenameOutcome::Aborted) {
        // Abort before the rename: the entry is kept only if it holds this item's tags.
        result.outcome = tagsChanged ? ItemOutcome::AbortedAfterChange : ItemOutcome::Aborted;
        return result;
    }
    result.outcome = (renamed == RenameOutcome::Renamed || tagsChanged) ? ItemOutcome::Changed : ItemOutcome::Unchanged;
    return result;
}

ItemOutcome ConvertPath(const ItemContext& job, const std::string& path) {
    return ConvertItem(job, path).outcome;
}

} // namespace sorakin::conversion
