// SPDX-License-Identifier: GPL-2.0-or-later
#include "journal/JournalStop.h"

#include <cstring>
#include <utility>

namespace sorakin::journal {

// Turns the errno value into text at once, so later failures cannot alter the reason.
JournalStop JournalStop::FromError(std::string journal, int error) {
    return JournalStop{std::move(journal), std::strerror(error)};
}

} // namespace sorakin::journal
