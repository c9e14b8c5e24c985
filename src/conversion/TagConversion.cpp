#include "conversion/TagConversion.h"

#include "app/CApplication.h"
#include "app/Commands.h"
#include "app/UserInterface.h"
#include "messages/CBaseDebug.h"
#include "platform/Durability.h"

namespace sorakin {

namespace {

void Flag(bool* reportedError) {
    if (reportedError != nullptr) {
        *reportedError = true;
    }
}

std::vector<std::string> CommonFieldsAnd(std::initializer_list<const char*> more) {
    std::vector<std::string> fields{"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR"};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

} // namespace

void CTagChangeList::Add(const std::string& path, const std::string& field, const std::string& oldValue) {
    m_changes.push_back(TagChange{path, field, oldValue});
}

std::vector<CRestoreLog::Change> CTagChangeList::Records() const {
    std::vector<CRestoreLog::Change> records;
    records.reserve(m_changes.size());
    for (const TagChange& change : m_changes) {
        records.push_back(CRestoreLog::Change{change.path, CRestoreLog::TagType(change.field), change.oldValue});
    }
    return records;
}

void CTagChangeList::Discard() {
    m_changes.clear();
}

const std::vector<std::string>& TagFieldsForKind(int kind) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> mp3{"INAM_v1",  "INAM_v2",  "INAM_rmp", "INAM_APE", "IART_v1",  "IART_v2",
                                              "IART_rmp", "IART_APE", "IPRD_v1",  "IPRD_v2",  "IPRD_rmp", "IPRD_APE",
                                              "ICMT_v1",  "ICMT_v2",  "ICMT_rmp", "ICMT_APE", "IGNR_v2",  "IGNR_rmp",
                                              "IGNR_APE", "ICOP_v2",  "ICOP_rmp", "ISFT_v2",  "ISFT_rmp", "COMP_v2",
                                              "OART_v2",  "ENC2_v2",  "ISRC_rmp", "IENG_rmp", "TRACK_v2", "TRACK_APE"};
    static const std::vector<std::string> riff = CommonFieldsAnd({"ICOP", "ISFT", "ISRC", "IENG"});
    static const std::vector<std::string> vqf{"INAM", "IART", "ICMT", "ICOP", "FILE"};
    static const std::vector<std::string> wma = CommonFieldsAnd({"TRACK", "ICOP"});
    static const std::vector<std::string> oggApe = CommonFieldsAnd({"TRACK"});
    static const std::vector<std::string> mp4 = CommonFieldsAnd({"IGRP", "COMPOSER", "TOOL"});
    switch (kind) {
    case 1:
        return mp3;
    case 2:
    case 3:
        return riff;
    case 4:
        return vqf;
    case 5:
        return wma;
    case 7:
    case 8:
        return oggApe;
    case 9:
        return mp4;
    default:
        return none;
    }
}

int ConvertTagField(CApplication& app, const std::string& field, const std::string& path, bool* reportedError) {
    std::string oldValue;
    if (!app.tagLibrary.GetValue(field, oldValue) || oldValue.empty()) {
        return 0;
    }
    std::string converted = app.converter.Convert(oldValue);
    if (converted == oldValue) {
        return 0;
    }
    app.messages << "\tタグ：(" << field << ")" << oldValue << " -> " << converted;
    app.messages.EndLine();
    if (app.tagLibrary.SetValue(field, converted) != 0) {
        app.messages << "[◆エラー]mp3infp_SetValue()";
        app.messages.EndLine();
        Flag(reportedError);
        return 0;
    }
    app.tagChanges.Add(path, field, oldValue);
    return 1;
}

int ConvertFileTags(CApplication& app, const std::string& path, bool* reportedError) {
    if (!app.ui.IsMenuChecked(command::kConvertTags)) {
        return 0;
    }
    if (!app.tagLibrary.IsLoaded()) {
        return 0;
    }
    app.tagChanges.Discard();
    if (app.tagLibrary.LoadFile(path) != 0) {
        app.messages << "[◆エラー]タグ情報の読み出し mp3infp_Load() 失敗";
        app.messages.EndLine();
        Flag(reportedError);
        return 0;
    }
    int changed = 0;
    for (const std::string& field : TagFieldsForKind(app.tagLibrary.GetType())) {
        changed += ConvertTagField(app, field, path, reportedError);
    }
    if (changed == 0) {
        return 0;
    }
    // The records go first: a change is never made before it can be undone.
    const int firstRecord = app.restoreLog.RecordCount();
    const std::vector<CRestoreLog::Change> records = app.tagChanges.Records();
    switch (WriteRecords(app, records)) {
    case RecordWrite::Written:
        break;
    case RecordWrite::Ignored:
        // Without records the values are not saved.
        app.tagChanges.Discard();
        Flag(reportedError);
        return 0;
    case RecordWrite::Aborted:
        app.tagChanges.Discard();
        return -2;
    }
    app.tagChanges.Discard();
    if (app.tagLibrary.Save(path) != 0) {
        // The file is as it was: its records would only name changes that never happened.
        app.restoreLog.DropRecordsFrom(firstRecord);
        app.messages << "[◆エラー]タグ情報の保存 mp3infp_Save() 失敗";
        app.messages.EndLine();
        return -1;
    }
    app.changedFolders.Add(platform::FolderOf(path));
    return changed;
}

} // namespace sorakin
