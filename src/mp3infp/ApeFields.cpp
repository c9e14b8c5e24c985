/*
 * Reads, checks and writes single text items of an APEv2 tag held in memory by TagLib. The three
 * operations share one lookup, and saving the changed tag is left to the caller.
 */
#include "mp3infp/ApeFields.h"

#include <taglib/apeitem.h>
#include <taglib/apetag.h>

namespace sorakin::tags {
namespace {

const TagLib::APE::Item* FindItem(const TagLib::APE::Tag& tag, const std::string& key) {
    const auto& items = tag.itemListMap();
    // TagLib keys this map by the upper-case name, so "Title" must be looked up as "TITLE". The
    // pointer returned points into the tag's own map.
    const auto it = items.find(TagLib::String(key).upper());
    return it == items.end() ? nullptr : &it->second;
}

} // namespace

std::optional<std::string> ReadApeField(const TagLib::APE::Tag& tag, const std::string& key) {
    const TagLib::APE::Item* item = FindItem(tag, key);
    if (item == nullptr || item->type() != TagLib::APE::Item::Text) {
        return std::nullopt;
    }
    // An item with several values becomes one text, "A / B".
    return item->values().toString(" / ").to8Bit(true);
}

bool ApeFieldTakesText(const TagLib::APE::Tag* tag, const std::string& key) {
    if (tag == nullptr) {
        return true;
    }
    const TagLib::APE::Item* item = FindItem(*tag, key);
    return item == nullptr || item->type() == TagLib::APE::Item::Text;
}

void WriteApeField(TagLib::APE::Tag& tag, const std::string& key, const std::string& value) {
    const TagLib::APE::Item* existing = FindItem(tag, key);
    if (value.empty()) {
        if (existing != nullptr) {
            tag.removeItem(existing->key());
        }
        return;
    }
    // Starting from a copy of the existing item is what keeps its flags and spelling.
    TagLib::APE::Item item = existing != nullptr ? *existing : TagLib::APE::Item(key, TagLib::String());
    item.setValue(TagLib::String(value, TagLib::String::UTF8));
    tag.setItem(item.key(), item);
}

} // namespace sorakin::tags
