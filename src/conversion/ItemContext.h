// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What converting one item reaches: the log its records go to, the tag
// library, the converter and the file-name table, the options of the job, and
// the user.

#include "conversion/Options.h"

namespace sorakin {

class CBaseDebug;
class CKakasiConverter;
class CReplaceTable;
class CRestoreLog;
class CTagLibrary;
class IUserInterface;

namespace journal {
class SyncSet;
}

struct ItemContext {
    CRestoreLog& log;
    CTagLibrary& tags;
    CKakasiConverter& converter;
    const CReplaceTable& filenameTable;
    CBaseDebug& messages;
    IUserInterface& ui;
    // The file systems the job changed, synced at its end.
    journal::SyncSet& changedFolders;
    Options options;
};

} // namespace sorakin
