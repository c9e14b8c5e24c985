// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What converting one item reaches: the log its records go to, the tag
// library, the converter and the file-name table, the options of the job, and
// the user.

#include "conversion/Options.h"

namespace sorakin::journal {
class SyncSet;
}
namespace sorakin::messages {
class CBaseDebug;
class IUserInterface;
} // namespace sorakin::messages
namespace sorakin::platform {
class FolderNames;
}
namespace sorakin::restore {
class CRestoreLog;
}
namespace sorakin::tagbinding {
class CTagLibrary;
}
namespace sorakin::text {
class CKakasiConverter;
class CReplaceTable;
} // namespace sorakin::text

namespace sorakin::conversion {

struct ItemContext {
    restore::CRestoreLog& log;
    tagbinding::CTagLibrary& tags;
    text::CKakasiConverter& converter;
    const text::CReplaceTable& filenameTable;
    messages::CBaseDebug& messages;
    messages::IUserInterface& ui;
    // The file systems the job changed, synced at its end.
    journal::SyncSet& changedFolders;
    // The names taken in the folders the job renames in.
    platform::FolderNames& folderNames;
    Options options;
};

} // namespace sorakin::conversion
