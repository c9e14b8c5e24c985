// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/VorbisFields.h"

#include "tagmodule/KeyedFields.h"
#include "tagmodule/SortValues.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace sorakin::tags {
namespace {

// Translates between our field names and the list of entries of a Vorbis comment. Reading finds
// each field's non-empty entries with EntriesOf and numbers them from 1 as slot names; writing
// groups the pending names by field and lets ReplaceValues rewrite that field's entries. KeyOf
// chooses the key both ways, so a comment read from DESCRIPTION is also written there.
// CanSetVorbisField judges a value against those already shown, while ApplyVorbisFields checks
// names only and not gaps between positions.
constexpr std::array kFields{
    KeyedField{"INAM", "TITLE"},        KeyedField{"IART", "ARTIST"}, KeyedField{"IPRD", "ALBUM"},
    KeyedField{"ICMT", "COMMENT"},      KeyedField{"ICRD", "DATE"},   KeyedField{"IGNR", "GENRE"},
    KeyedField{"TRACK", "TRACKNUMBER"},
};
// The keys of the fields' sort values, read only.
constexpr std::array kSortFields{
    KeyedField{"INAM", "TITLESORT"},
    KeyedField{"IART", "ARTISTSORT"},
    KeyedField{"IPRD", "ALBUMSORT"},
};
// Some writers keep the comment in DESCRIPTION.
constexpr const char* kOtherComment = "DESCRIPTION";

const KeyedField* Find(const std::string& name) {
    return FindKeyedField(kFields, name);
}

bool SameKey(const std::string& a, const std::string& b) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // bytes above 0x7F can be as plain char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// The places of the key's entries; empty ones count as absent, as they read.
std::vector<std::size_t> EntriesOf(const VorbisEntries& entries, const std::string& key) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].hasSeparator && !entries[i].value.empty() && SameKey(entries[i].key, key)) {
            found.push_back(i);
        }
    }
    return found;
}

std::string KeyOf(const VorbisEntries& entries, const KeyedField& field) {
    std::string key = field.key;
    // COMMENT wins as soon as it has a non-empty entry; when neither key has one, a new comment is
    // written as COMMENT.
    if (key == "COMMENT" && EntriesOf(entries, key).empty() && !EntriesOf(entries, kOtherComment).empty()) {
        return kOtherComment;
    }
    return key;
}

// Puts one field's values (position 1 first) in place of its entries.
void ReplaceValues(VorbisEntries& entries, const std::string& key, const std::map<std::size_t, std::string>& slots) {
    // These indexes rise and hold only until entries are inserted or erased, so the values that
    // stay are written in place first.
    const std::vector<std::size_t> places = EntriesOf(entries, key);
    std::vector<std::string> values;
    for (std::size_t place : places) {
        values.push_back(entries[place].value);
    }
    for (const auto& [position, value] : slots) {
        if (position <= values.size()) {
            values[position - 1] = value;
        } else {
            values.push_back(value);
        }
    }
    // Emptied values keep their place until all slots are applied; dropping them earlier would
    // shift the positions that the remaining slots name.
    values.erase(std::remove(values.begin(), values.end(), std::string()), values.end());

    const std::size_t kept = std::min(values.size(), places.size());
    for (std::size_t i = 0; i < kept; ++i) {
        entries[places[i]].value = values[i];
    }
    // The added values follow the field's last entry, the removed ones go from the back.
    const std::string spelling = places.empty() ? key : entries[places.front()].key;
    std::size_t insertAt = places.empty() ? entries.size() : places.back() + 1;
    for (std::size_t i = kept; i < values.size(); ++i) {
        // Moving insertAt on with each insertion keeps the added values in order; they take the
        // key spelling of the field's first entry.
        entries.insert(entries.begin() + static_cast<long>(insertAt++), VorbisEntry{spelling, values[i], true});
    }
    // Going from the back keeps the places still to be erased valid. With values A, B, C and the
    // third emptied, kept is 2 and only places[2] is erased. The test comes before the decrement,
    // so the loop also ends properly when kept is 0.
    for (std::size_t i = places.size(); i-- > kept;) {
        entries.erase(entries.begin() + static_cast<long>(places[i]));
    }
}

} // namespace

bool CanSetVorbisField(const FieldValues& values, const std::string& name, const std::string& value) {
    const auto slot = ParseValueSlot(name);
    if (!slot || Find(slot->field) == nullptr) {
        return false;
    }
    if (value.empty() && values.count(ValueSlotName(slot->field, slot->position + 1)) != 0) {
        return false;
    }
    // With "IART" and "IART#2" shown, "IART#3" may be added but "IART#4" may not.
    return slot->position == 1 || values.count(name) != 0 ||
           values.count(ValueSlotName(slot->field, slot->position - 1)) != 0;
}

FieldValues ReadVorbisFields(const VorbisEntries& entries) {
    FieldValues values;
    for (const auto& field : kFields) {
        // Empty entries take no number, which matches ReplaceValues, since it finds its places
        // through EntriesOf too.
        std::size_t position = 0;
        for (std::size_t place : EntriesOf(entries, KeyOf(entries, field))) {
            values[ValueSlotName(field.name, ++position)] = entries[place].value;
        }
    }
    for (const auto& field : kSortFields) {
        std::size_t position = 0;
        for (std::size_t place : EntriesOf(entries, field.key)) {
            values[ValueSlotName(SortName(field.name), ++position)] = entries[place].value;
        }
    }
    return values;
}

bool ApplyVorbisFields(VorbisEntries& entries, const FieldValues& pending) {
    // Keying by number puts position 2 before 10, whereas the names sort "IART#10" before
    // "IART#2". All names are checked during this grouping, so a foreign one returns false before
    // any entry has changed.
    std::map<std::string, std::map<std::size_t, std::string>> byField;
    for (const auto& [name, value] : pending) {
        const auto slot = ParseValueSlot(name);
        if (!slot || Find(slot->field) == nullptr) {
            return false;
        }
        byField[slot->field][slot->position] = value;
    }
    for (const auto& [name, slots] : byField) {
        ReplaceValues(entries, KeyOf(entries, *Find(name)), slots);
    }
    return true;
}

} // namespace sorakin::tags
