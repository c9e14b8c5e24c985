// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Our fields in a Vorbis comment (kind 7: Ogg Vorbis, Opus, Speex, FLAC and
// FLAC in Ogg): names without case, values UTF-8. A name written several times
// holds several values; the first is "IART", the next ones "IART#2", "IART#3", ...

#include <string>
#include <vector>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

// One "NAME=value" line of the comment, in the order the comment holds them.
struct VorbisEntry {
    std::string key;
    std::string value;
    bool hasSeparator = true; // false for a line without "=", kept as it was (all of it in key)
};
using VorbisEntries = std::vector<VorbisEntry>;

// True when the field is ours and its position is taken or follows a taken
// one ("IART#3" needs an "IART#2"). A value with more after it cannot be
// emptied: the ones after it would move up and change their names.
bool CanSetVorbisField(const FieldValues& values, const std::string& name, const std::string& value);

// Every value of our fields, each under its own name.
FieldValues ReadVorbisFields(const VorbisEntries& entries);

// Sets the pending values, each in the place its position names: a value takes
// the place of the entry it replaces, a new one follows the field's last entry
// (or ends the comment), an empty one removes its entry. Entries of other
// names keep their place and bytes. False for a name that is none of ours.
bool ApplyVorbisFields(VorbisEntries& entries, const FieldValues& pending);

} // namespace sorakin::tags
