// SPDX-License-Identifier: GPL-2.0-or-later
#include "conversion/TagConversion.h"

#include "conversion/ItemContext.h"
#include "conversion/RecordWrite.h"
#include "conversion/SortReadings.h"
#include "journal/Durability.h"
#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/FolderSync.h"
#include "tagbinding/CTagLibrary.h"
#include "text/CKakasiConverter.h"

namespace sorakin::conversion {

namespace {

// The flag is only set, never cleared, so a caller can pass the same one through several calls and
// learn whether any of them reported an error.
void Flag(bool* reportedError) {
    if (reportedError != nullptr) {
        *reportedError = true;
    }
}

// The common fields come first and the extra ones follow in the order given: {"TRACK"} makes a
// list of seven names that ends with "TRACK".
std::vector<std::string> CommonFieldsAnd(std::initializer_list<const char*> more) {
    std::vector<std::string> fields{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR"};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

} // namespace

// A tag left alone does not stop the conversion: ConvertFileTags goes on with the fields the
// library does give.
void ReportLeftAloneTags(const ItemContext& job, const std::string& path, bool* reportedError) {
    for (const tagbinding::CTagLibrary::LeftAloneTag& tag : job.tags.LeftAloneTags()) {
        job.messages << messages::FillText(tag.multiplexed ? messages::texts::kMultiplexedOggLeftAlone
                                                           : messages::texts::kTagLeftAlone,
                                           {path + " (" + tag.tag + ")"});
        job.messages.EndLine();
        Flag(reportedError);
    }
}

// Only kSaveNotPutBack has its own text; any other value of saved gets the general one. The
// library's own reason, when it has one, goes on the same line.
void ReportSaveFailure(const ItemContext& job, int saved, const std::string& path) {
    job.messages << messages::FillText(saved == tagbinding::CTagLibrary::kSaveNotPutBack
                                           ? messages::texts::kTagNotPutBack
                                           : messages::texts::kTagSaveFailedFor,
                                       {path});
    if (!job.tags.SaveError().empty()) {
        job.messages << " (" << job.tags.SaveError() << ")";
    }
    job.messages.EndLine();
}

std::string MoreValueField(const std::string& field, std::size_t position) {
    return field + "#" + std::to_string(position);
}

void CTagChangeList::Add(const std::string& path, const std::string& field, const std::string& oldValue) {
    m_changes.push_back(TagChange{path, field, oldValue});
}

// A record holds the old value and not the converted one, because the old value is what a restore
// has to write back.
std::vector<restore::CRestoreLog::Change> CTagChangeList::Records() const {
    std::vector<restore::CRestoreLog::Change> records;
    records.reserve(m_changes.size());
    for (const TagChange& change : m_changes) {
        records.push_back(
            restore::CRestoreLog::Change{change.path, restore::CRestoreLog::TagType(change.field), change.oldValue});
    }
    return records;
}

// The lists are built once, on the first call, and live until the program ends, so callers may
// keep the reference. An empty list makes ConvertFileTags find no changes and leave the file
// unsaved.
const std::vector<std::string>& TagFieldsForKind(tagbinding::TagKind kind) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> mp3{"INAM_v1",  "INAM_v2",  "INAM_rmp", "INAM_APE", "IART_v1",  "IART_v2",
                                              "IART_rmp", "IART_APE", "IPRD_v1",  "IPRD_v2",  "IPRD_rmp", "IPRD_APE",
                                              "ICMT_v1",  "ICMT_v2",  "ICMT_rmp", "ICMT_APE", "IGNR_v2",  "IGNR_rmp",
                                              "IGNR_APE", "ICOP_v2",  "ICOP_rmp", "ISFT_v2",  "ISFT_rmp", "COMP_v2",
                                              "OART_v2",  "ENC2_v2",  "ISRC_rmp", "IENG_rmp", "TRACK_v2", "TRACK_APE"};
    // Must stay above wav, whose list starts as a copy of this one: 10 names here and 11 more make
    // 21.
    static const std::vector<std::string> riff = CommonFieldsAnd({"ICOP", "ISFT", "ISRC", "IENG"});
    // A WAV's ID3 chunk and a TrueAudio file's ID3 tags hold the MP3 list's fields.
    static const std::vector<std::string> wav = [] {
        std::vector<std::string> fields = riff;
        fields.insert(fields.end(), {"INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2", "IGNR_v2", "ICOP_v2", "ISFT_v2",
                                     "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"});
        return fields;
    }();
    static const std::vector<std::string> vqf{"INAM", "IART", "ICMT", "ICOP", "FILE"};
    static const std::vector<std::string> wma = CommonFieldsAnd({"TRACK", "ICOP"});
    // Must stay above ape, which copies these 7 names and adds 15 of its own.
    static const std::vector<std::string> ogg = CommonFieldsAnd({"TRACK"});
    static const std::vector<std::string> ape = [] {
        std::vector<std::string> fields = ogg;
        fields.insert(fields.end(),
                      {"INAM_v1", "IART_v1", "IPRD_v1", "ICMT_v1", "INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2",
                       "IGNR_v2", "ICOP_v2", "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"});
        return fields;
    }();
    static const std::vector<std::string> mp4 = CommonFieldsAnd({"IGRP", "COMPOSER", "TOOL"});
    // There is no default case, so a compiler that checks switches over enums can point out a kind
    // added later; until it has a case, such a kind gets the empty list.
    switch (kind) {
    case tagbinding::TagKind::Mp3:
        return mp3;
    case tagbinding::TagKind::Wav:
        return wav;
    case tagbinding::TagKind::Avi:
        return riff;
    case tagbinding::TagKind::Vqf:
        return vqf;
    case tagbinding::TagKind::Wma:
        return wma;
    case tagbinding::TagKind::Ogg:
        return ogg;
    case tagbinding::TagKind::Ape:
        return ape;
    case tagbinding::TagKind::Mp4:
        return mp4;
    case tagbinding::TagKind::None:
        break;
    }
    return none;
}

// Changes the value only in the loaded file; nothing reaches the disk until ConvertFileTags calls
// Save. Each path that returns false leaves changes as it was, so the list holds just the values
// that were really set.
bool ConvertTagField(const ItemContext& job, const std::string& field, const std::string& path, CTagChangeList& changes,
                     bool* reportedError) {
    std::string oldValue;
    switch (job.tags.ReadValue(field, oldValue)) {
    case tagbinding::CTagLibrary::ValueState::Present:
        break;
    case tagbinding::CTagLibrary::ValueState::Absent:
        return false;
    case tagbinding::CTagLibrary::ValueState::Unreadable:
        // Left as it is: a value that cannot be read is never replaced.
        job.messages << messages::FillText(messages::texts::kTagGetFailed, {field});
        job.messages.EndLine();
        Flag(reportedError);
        return false;
    }
    if (oldValue.empty()) {
        return false;
    }
    std::string converted = ConvertTagValue(job, field, oldValue);

    // An already converted value makes no record, so converting a finished file again neither
    // fills the log nor rewrites the file.
    if (converted == oldValue) {
        return false;
    }
    // This line is written before the value is set, so an error line after it belongs to the field
    // named here.
    job.messages << "\t" << messages::FillText(messages::texts::kTagChange, {field, oldValue, converted});
    job.messages.EndLine();
    if (job.tags.SetValue(field, converted) != 0) {
        job.messages << messages::FillText(messages::texts::kError, {"mp3infp_SetValue()"});
        job.messages.EndLine();
        Flag(reportedError);
        return false;
    }
    // Added only after SetValue has accepted the value; a refused one would otherwise get a record
    // of a change that did not happen.
    changes.Add(path, field, oldValue);
    return true;
}

// The order is load, take the readings, convert in memory, write the records, save. A failed save
// does not set reportedError, so the caller must also look at save in the result.
TagResult ConvertFileTags(const ItemContext& job, const std::string& path, bool* reportedError,
                          SortReadings* readings) {
    // Cleared before the early returns, so that the caller is never left with the readings of an
    // earlier file.
    if (readings != nullptr) {
        readings->clear();
    }
    // With convertTags off the file is not loaded here and readings stays empty; ReadSortReadings
    // does a load of its own.
    if (!job.options.convertTags || !job.tags.IsLoaded()) {
        return TagResult{};
    }
    if (job.tags.LoadFile(path) != 0) {
        job.messages << messages::texts::kTagReadLoadFailed;

        job.messages.EndLine();
        Flag(reportedError);
        return TagResult{};
    }
    // Taken before the loop sets any value: the file's name is matched against the old texts, not
    // the converted ones.
    if (readings != nullptr) {
        *readings = SortReadingsOfLoadedFile(job);
    }
    ReportLeftAloneTags(job, path, reportedError);
    CTagChangeList changes;
    for (const std::string& field : TagFieldsForKind(job.tags.GetType())) {
        ConvertTagField(job, field, path, changes, reportedError);
        // A field's further values ("IART_v2#2", ...) are converted each on its own.
        std::string more;
        // Position 1 is the plain field converted just above, so the search starts at 2 and ends
        // at the first position without a value. The content of more is not used, since
        // ConvertTagField reads the value itself.
        for (std::size_t position = 2; job.tags.GetValue(MoreValueField(field, position), more); ++position) {
            ConvertTagField(job, MoreValueField(field, position), path, changes, reportedError);
        }
    }
    // Leaves before any record is written, so an unchanged file costs neither a log entry nor a
    // save.
    if (changes.Empty()) {
        return TagResult{};
    }
    // The records go first: a change is never made before it can be undone.
    const int firstRecord = job.log.RecordCount();
    // The record count was read before this write, so a failed save can take back this file's
    // records and no earlier ones: with 40 records before and 3 changes, the drop starts from 40.
    switch (WriteRecords(job, changes.Records())) {
    case Attempt::Done:
        break;
    case Attempt::Ignored:
        // Without records the values are not saved.
        Flag(reportedError);
        return TagResult{};
    // The converted values exist only in the loaded file at this point, so returning without Save
    // leaves the tags on disk as they were.
    case Attempt::Aborted:
        return TagResult{TagSave::Aborted};
    }
    // Save reports two kinds of failure that need opposite handling: the records are dropped only
    // when the file is known to be as it was before.
    switch (job.tags.Save(path)) {
    case 0:
        break;
    case tagbinding::CTagLibrary::kSaveNotPutBack:
        // The file may hold part of the new tags; its old bytes wait in the save
        // journal for the next start, and the records stay so that nothing is lost.
        ReportSaveFailure(job, tagbinding::CTagLibrary::kSaveNotPutBack, path);
        return TagResult{TagSave::NotPutBack};
    default:
        // The file is as it was: its records would only name changes that never happened.
        job.log.DropRecordsFrom(firstRecord);
        ReportSaveFailure(job, tagbinding::CTagLibrary::kSaveFailed, path);
        return TagResult{TagSave::SaveFailed};
    }
    // Reached only after a good save, so a file that was left alone does not add its folder to the
    // sync at the end of the job.
    job.changedFolders.Add(platform::FolderOf(path));
    // Further values count separately: "IART_v2" and "IART_v2#2" both changed make 2.
    return TagResult{TagSave::Saved, static_cast<int>(changes.Changes().size())};
}

} // namespace sorakin::conversion
