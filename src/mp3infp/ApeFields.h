#pragma once
// Our fields in an APEv2 tag: text items, keys matched without case.

#include <optional>
#include <string>

namespace TagLib::APE {
class Tag;
}

namespace sorakin::tags {

// The item's text, nullopt when the tag has no text item of this key.
std::optional<std::string> ReadApeField(const TagLib::APE::Tag& tag, const std::string& key);
// False when the key holds a binary or link item, which we leave alone.
bool ApeFieldTakesText(const TagLib::APE::Tag* tag, const std::string& key);
// Sets the item's text, keeping its key's spelling and flags; an empty value removes it.
void WriteApeField(TagLib::APE::Tag& tag, const std::string& key, const std::string& value);

} // namespace sorakin::tags
