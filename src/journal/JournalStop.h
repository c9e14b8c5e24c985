// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A journal that could not be finished (read, applied or removed), or an update
// whose rollback failed: until a later recovery finishes the journal, nothing
// more is written to the file it protects, and the journal is never removed.

#include <string>

namespace sorakin::journal {

struct JournalStop {
    std::string journal; // the journal's path
    std::string reason;  // why it could not be finished

    // From the errno of the failed call.
    static JournalStop FromError(std::string journal, int error);
    // "<journal>: <reason>"
    std::string Text() const { return journal + ": " + reason; }
};

} // namespace sorakin::journal
